// Opening0Scene: the first opening. The screen is the root of "scenes/Opening0Scene.csb", made by its reader.
#pragma once

#include "Story/BaseOpeningScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class Opening0Scene : public BaseOpeningScene, public pf::CallbackHandler {
public:
    static Opening0Scene* create() { return pf::createObject<Opening0Scene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene(BaseOpeningScene::kFrom from);

    bool init() override;

    Opening0Scene() = default;

protected:
    ~Opening0Scene() override = default;
};

class Opening0SceneReader : public T_NodeReader<Opening0SceneReader, Opening0Scene> {
public:
    Opening0SceneReader() {}
    ~Opening0SceneReader() override {}
};
