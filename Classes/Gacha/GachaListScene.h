// GachaListScene: the result of a ten draw ("scenes/GachaListScene.csb"): ten eggs over the
// moving sea and the sum of the cards received for duplicates. The eggs open one after
// another: a duplicate's egg shows the life's ball and turns into its card; a new life's egg
// flashes white and the single result is pushed on top, and when it pops the egg shows the
// ball and the next one opens. After the last egg a tap fades to the garden.
#pragma once

#include <string>
#include <vector>

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "base/RefCounted.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/Timeline.h"

namespace pf {
class Scene;
}
class ListEggNode;

class GachaListScene : public BaseScene, public pf::CallbackHandler {
public:
    static GachaListScene* create() { return pf::createObject<GachaListScene>(); }
    // Null (with a log line) when the file's root is not a GachaListScene.
    static pf::Scene* createScene(const std::vector<int>& ids, const std::vector<bool>& duplicates);

    bool init() override;
    void onEnter() override;

    void setCharaIds(const std::vector<int>& ids) { charaIds = ids; }
    void setOverlaps(const std::vector<bool>& flags) { overlaps = flags; }

    void start();
    void startSeaAnimation();
    void openEgg();
    // Runs once.
    void end();

    int getState() const { return state; }
    int getCurrentEgg() const { return current; }
    ListEggNode* egg(int index) const;
    // The card summary for the duplicates ("" when there are none).
    std::string summaryText() const;

    GachaListScene();

protected:
    ~GachaListScene() override;

private:
    int gradeAt(size_t index) const;
    bool duplicateAt(size_t index) const { return index < overlaps.size() && overlaps[index]; }

    int state = 0;
    int current = -1;
    std::vector<int> charaIds;
    std::vector<bool> overlaps;
    pf::Ref<pf::Timeline> seaTimeline;
};

class GachaListSceneReader : public T_NodeReader<GachaListSceneReader, GachaListScene> {
public:
    GachaListSceneReader() {}
    ~GachaListSceneReader() override {}
};
