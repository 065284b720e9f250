// TitleScene: the first screen of every run. Its file plays the intro (the god, then the
// logo); a tap during the intro runs the whole engine five times faster until the intro's
// "End", a tap after it fades to the loading screen.
#pragma once

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
class Touch;
}  // namespace pf

class TitleScene : public BaseScene, public pf::CallbackHandler {
public:
    static constexpr float kFastTimeScale = 5.f;

    static TitleScene* create();
    // An empty scene with the title's file loaded into it (its root is the TitleScene).
    static pf::Scene* createScene();

    bool init() override;
    void onEnter() override;

    bool isIntroFinished() const { return introFinished; }

    TitleScene();

protected:
    ~TitleScene() override;

private:
    void onFrameEvent(const std::string& name);
    bool onTouchBegan(pf::Touch* touch);

    bool introFinished = false;
};

class TitleSceneReader : public T_NodeReader<TitleSceneReader, TitleScene> {
public:
    TitleSceneReader() {}
    ~TitleSceneReader() override {}
};
