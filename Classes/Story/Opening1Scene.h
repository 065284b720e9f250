// Opening1Scene: the second opening: the demons come (story 1); its end ends the openings. The screen is the root of
// "scenes/Opening1Scene.csb", made by its reader.
#pragma once

#include "Framework/T_NodeReader.h"
#include "Story/BaseOpeningScene.h"

namespace pf {
class Scene;
}

class Opening1Scene : public BaseOpeningScene {
public:
    static Opening1Scene* create() { return pf::createObject<Opening1Scene>(); }
    // An engine scene holding the opening for the origin.
    static pf::Scene* createScene(BaseOpeningScene::kFrom from);

    bool init() override;
    void onEnter() override;
    void start() override;
    void nextStory() override;

    bool isFinished() const { return finished_; }

    Opening1Scene() = default;

protected:
    ~Opening1Scene() override = default;

private:
    bool finished_ = false;
};

class Opening1SceneReader : public T_NodeReader<Opening1SceneReader, Opening1Scene> {
public:
    Opening1SceneReader() {}
    ~Opening1SceneReader() override {}
};
