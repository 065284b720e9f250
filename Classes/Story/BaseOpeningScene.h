// BaseOpeningScene: what the two openings share: the page typed letter by letter in the text
// window, the next icon, the taps, the gently shaking picture and the end. The subclasses run
// their own script over the lines of their story file and the animations of their timeline.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Framework/BaseScene.h"
#include "Framework/Navigator.h"
#include "Manager/StoryData.h"
#include "base/Geometry.h"
#include "base/RefCounted.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Label;
class Timeline;
}  // namespace pf

class BaseOpeningScene : public BaseScene, public pf::CallbackHandler, public OpeningFrom {
public:
    static constexpr float kFastTimeScale = 5.f;

    // kFrom and fromName: where an opening was started (Framework/Navigator.h).

    ClickFn onLocateClickCallback(const std::string& name) override;
    virtual void start() {}
    virtual void onTouch();
    virtual void nextStory() {}

    bool init() override { return BaseScene::init(); }
    void onEnter() override;

    void setFrom(kFrom from) { from_ = from; }
    kFrom getFrom() const { return from_; }
    int getState() const { return state_; }
    int getIndex() const { return index_; }
    pf::Label* getTextLabel() const { return label_; }

    // Types one page; done runs once it is fully shown (never after the end).
    void startTextAnimation(std::string text, const std::function<void()>& done);
    void startBlinkIconNext();
    void changeTextColor(const pf::Rgba& color);
    // Leaves the openings (once): on a first run to the first story, else back to the list.
    void end();
    void onClickClose();

protected:
    BaseOpeningScene() = default;
    ~BaseOpeningScene() override;

    // Plays the named animation of the opening's timeline once and runs then at its end; an
    // animation the timeline lacks counts as ended at once. Nothing runs after the end.
    void playAnimation(const std::string& name, std::function<void()> then);
    // Loads the file's timeline, runs it on the screen and holds it at frame 0.
    void loadTimeline(const std::string& csb);
    bool hasEnded() const { return state_ == 4; }

    int state_ = 0;
    kFrom from_ = kFromFirstRun;
    std::vector<StoryData> lines_;
    int index_ = -1;
    pf::Label* label_ = nullptr;
    pf::Node* iconNext_ = nullptr;
    pf::Ref<pf::Timeline> timeline_;
};
