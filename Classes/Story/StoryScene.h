// StoryScene: the story player. The screen is the root of "scenes/StoryScene.csb", made by its reader.
#pragma once

#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class StoryScene : public BaseScene, public pf::CallbackHandler {
public:
    static StoryScene* create() { return pf::createObject<StoryScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;

    StoryScene() = default;

protected:
    ~StoryScene() override = default;
};

class StorySceneReader : public T_NodeReader<StorySceneReader, StoryScene> {
public:
    StorySceneReader() {}
    ~StorySceneReader() override {}
};
