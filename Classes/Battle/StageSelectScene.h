// StageSelectScene: the choice of the sin to fight. A stone tablet rises with eight balls, the
// seven sins and, once they are cleared, the final trial; the mode it is opened in decides
// which balls show, which can be picked and what picking starts. From the garden it is pushed
// over the garden, can be closed and offers the story list. The screen is the root of
// "scenes/StageSelectScene.csb", made by its reader.
#pragma once

#include <string>

#include "Battle/StageSelectConst.h"
#include "Core/ConstEnum.h"
#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
namespace ui {
class Button;
}
}  // namespace pf

class StageSelectScene : public BaseScene, public pf::CallbackHandler {
public:
    // What a confirmed pick starts.
    enum class Start { None, Replay, First, NewSin };
    static constexpr int kStoryListTag = 107;

    static StageSelectScene* create() { return pf::createObject<StageSelectScene>(); }
    // An engine scene holding the screen in the given mode.
    static pf::Scene* createScene(StageSelectConst::Mode mode);

    bool init() override;
    void onEnter() override;
    ClickFn onLocateClickCallback(const std::string& name) override;

    void setMode(StageSelectConst::Mode mode);
    StageSelectConst::Mode getMode() const { return mode_; }
    int getStatus() const { return status_; }

    pf::ui::Button* getBall(int tsumi) const;
    void didStartAnimation();

    void onClickBall(pf::Node* sender);
    void onClickStory();
    void onClickClose();

    // What picking a sin starts in the current mode.
    Start startFor(ConstEnum::Tsumi tsumi) const;
    // The confirmation text for a sin.
    std::string confirmText(ConstEnum::Tsumi tsumi) const;
    // Starts the sin as confirmed.
    void start(ConstEnum::Tsumi tsumi, Start what);

    StageSelectScene();

protected:
    ~StageSelectScene() override;

private:
    void runTablet();
    void afterTablet();
    void leaveTo(pf::Scene* scene);

    int status_ = 0;
    StageSelectConst::Mode mode_ = StageSelectConst::Mode::First;
    // Opened from the garden: pushed over it, and its picks reset the stage being played.
    bool fromGarden_ = false;
};

class StageSelectSceneReader : public T_NodeReader<StageSelectSceneReader, StageSelectScene> {
public:
    StageSelectSceneReader() {}
    ~StageSelectSceneReader() override {}
};
