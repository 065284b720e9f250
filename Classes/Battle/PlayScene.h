// PlayScene: the battle. The screen is the root of "scenes/PlayScene.csb", made by its reader.
#pragma once

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class PlayScene : public BaseScene, public pf::CallbackHandler {
public:
    static PlayScene* create() { return pf::createObject<PlayScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;

    PlayScene() = default;

protected:
    ~PlayScene() override = default;
};

class PlaySceneReader : public T_NodeReader<PlaySceneReader, PlayScene> {
public:
    PlaySceneReader() {}
    ~PlaySceneReader() override {}
};
