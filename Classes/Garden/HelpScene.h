// HelpScene: the help screen. The screen is the root of "scenes/HelpScene.csb", made by its reader.
#pragma once

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class HelpScene : public BaseScene, public pf::CallbackHandler {
public:
    static HelpScene* create() { return pf::createObject<HelpScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;

    HelpScene() = default;

protected:
    ~HelpScene() override = default;
};

class HelpSceneReader : public T_NodeReader<HelpSceneReader, HelpScene> {
public:
    HelpSceneReader() {}
    ~HelpSceneReader() override {}
};
