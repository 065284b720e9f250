// Opening1Scene: the second opening. The screen is the root of "scenes/Opening1Scene.csb", made by its reader.
#pragma once

#include "Story/BaseOpeningScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class Opening1Scene : public BaseOpeningScene, public pf::CallbackHandler {
public:
    static Opening1Scene* create() { return pf::createObject<Opening1Scene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene(BaseOpeningScene::kFrom from);

    bool init() override;

    Opening1Scene() = default;

protected:
    ~Opening1Scene() override = default;
};

class Opening1SceneReader : public T_NodeReader<Opening1SceneReader, Opening1Scene> {
public:
    Opening1SceneReader() {}
    ~Opening1SceneReader() override {}
};
