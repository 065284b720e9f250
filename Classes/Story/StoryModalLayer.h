// StoryModalLayer: the story list of the stage select, one row per story (the opening, the
// stories, the ending), unread stories greyed out and not pickable. A pick calls back with
// the story id and leaves the list open; one pick is taken per visit of the list.
#pragma once

#include <functional>

#include "Framework/BaseMenuModalLayer.h"

namespace pf::ui {
class ListView;
}

class StoryModalLayer : public BaseMenuModalLayer {
public:
    static constexpr const char* kCsb = "nodes/menu_modal/StoryModalNode.csb";

    static StoryModalLayer* create() { return pf::createObject<StoryModalLayer>(); }

    virtual const std::function<void(int)>& getOnClick() const { return onClick_; }
    virtual void setOnClick(std::function<void(int)> fn) { onClick_ = std::move(fn); }

    bool init() override;
    void onEnter() override;

    // The row text of a story id: "オープニング", "ストーリー<id − 1>" or "エンディング".
    static std::string rowText(int id);
    // Picks the row of a story id as a finished tap would.
    void pick(int id);
    pf::ui::ListView* getListView() const { return list_; }

    StoryModalLayer() = default;

protected:
    ~StoryModalLayer() override = default;

private:
    void onPicked(int id);

    std::function<void(int)> onClick_;
    pf::ui::ListView* list_ = nullptr;
    bool picked_ = false;
};
