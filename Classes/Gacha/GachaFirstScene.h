// GachaFirstScene: the gacha's first screen. The screen is the root of "scenes/GachaFirstScene.csb", made by its reader.
#pragma once

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class GachaFirstScene : public BaseScene, public pf::CallbackHandler {
public:
    static GachaFirstScene* create() { return pf::createObject<GachaFirstScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;

    GachaFirstScene() = default;

protected:
    ~GachaFirstScene() override = default;
};

class GachaFirstSceneReader : public T_NodeReader<GachaFirstSceneReader, GachaFirstScene> {
public:
    GachaFirstSceneReader() {}
    ~GachaFirstSceneReader() override {}
};
