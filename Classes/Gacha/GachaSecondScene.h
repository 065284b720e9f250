// GachaSecondScene: the gacha's draw screen. The screen is the root of "scenes/GachaSecondScene.csb", made by its reader.
#pragma once

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class GachaSecondScene : public BaseScene, public pf::CallbackHandler {
public:
    static GachaSecondScene* create() { return pf::createObject<GachaSecondScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;

    GachaSecondScene() = default;

protected:
    ~GachaSecondScene() override = default;
};

class GachaSecondSceneReader : public T_NodeReader<GachaSecondSceneReader, GachaSecondScene> {
public:
    GachaSecondSceneReader() {}
    ~GachaSecondSceneReader() override {}
};
