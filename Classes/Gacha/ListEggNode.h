// ListEggNode: one egg of the ten-egg result ("nodes/gacha/ListEggNode.csb"): the egg of a
// life's grade, the life's ball with its stars, and the card a duplicate was exchanged for.
// Its timeline ("show", "open", "chara", "ticket") is made on the first entry and kept across
// the re-entries that follow each pushed result, so an opened egg keeps its look.
#pragma once

#include <functional>
#include <string>

#include "Core/ConstEnum.h"
#include "Framework/T_NodeReader.h"
#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scenefile/Timeline.h"

class ListEggNode : public pf::Node {
public:
    using Callback = std::function<void()>;

    static ListEggNode* create() { return pf::createObject<ListEggNode>(); }

    bool init() override;
    void onEnter() override;

    void drawChara(int charaId, ConstEnum::CharaGrade grade);
    void drawTicket(ConstEnum::CurrencyType kind);
    void startShowAnimation(float delay);
    // Each plays its range once and then runs the callback; a file lacking the range runs it
    // at once (with a log line).
    void startOpenAnimation(Callback callback);
    void startCharaAnimation(Callback callback);
    void startTicketAnimation(Callback callback);
    // Shows the last frame of "chara" at once.
    void moveDidCharaAnimationFrame();

    pf::Timeline* getTimeline() const { return timeline.get(); }

    ListEggNode() = default;

protected:
    ~ListEggNode() override = default;

private:
    void play(const std::string& name, Callback callback);

    pf::Ref<pf::Timeline> timeline;
};

class ListEggNodeReader : public T_NodeReader<ListEggNodeReader, ListEggNode> {
public:
    ListEggNodeReader() {}
    ~ListEggNodeReader() override {}
};
