// StageSelectScene: the choice of the sin to fight. The screen is the root of "scenes/StageSelectScene.csb", made by its reader.
#pragma once

#include "Battle/StageSelectConst.h"
#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class StageSelectScene : public BaseScene, public pf::CallbackHandler {
public:
    static StageSelectScene* create() { return pf::createObject<StageSelectScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene(StageSelectConst::Mode mode);

    bool init() override;

    void setMode(StageSelectConst::Mode mode) { mode_ = mode; }
    StageSelectConst::Mode getMode() const { return mode_; }

    StageSelectScene() = default;

protected:
    ~StageSelectScene() override = default;

private:
    StageSelectConst::Mode mode_ = StageSelectConst::Mode::First;
};

class StageSelectSceneReader : public T_NodeReader<StageSelectSceneReader, StageSelectScene> {
public:
    StageSelectSceneReader() {}
    ~StageSelectSceneReader() override {}
};
