// Opening0Scene: the first opening: the god awakes (story 0); it leads into the second. The screen is the root of
// "scenes/Opening0Scene.csb", made by its reader.
#pragma once

#include "Framework/T_NodeReader.h"
#include "Story/BaseOpeningScene.h"

namespace pf {
class Scene;
}

class Opening0Scene : public BaseOpeningScene {
public:
    static Opening0Scene* create() { return pf::createObject<Opening0Scene>(); }
    // An engine scene holding the opening for the origin.
    static pf::Scene* createScene(BaseOpeningScene::kFrom from);

    bool init() override;
    void onEnter() override;
    void start() override;
    void nextStory() override;

    bool isFinished() const { return finished_; }

    Opening0Scene() = default;

protected:
    ~Opening0Scene() override = default;

private:
    bool finished_ = false;
};

class Opening0SceneReader : public T_NodeReader<Opening0SceneReader, Opening0Scene> {
public:
    Opening0SceneReader() {}
    ~Opening0SceneReader() override {}
};
