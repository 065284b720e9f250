// GachaListScene: the gacha list. The screen is the root of "scenes/GachaListScene.csb", made by its reader.
#pragma once

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class GachaListScene : public BaseScene, public pf::CallbackHandler {
public:
    static GachaListScene* create() { return pf::createObject<GachaListScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;

    GachaListScene() = default;

protected:
    ~GachaListScene() override = default;
};

class GachaListSceneReader : public T_NodeReader<GachaListSceneReader, GachaListScene> {
public:
    GachaListSceneReader() {}
    ~GachaListSceneReader() override {}
};
