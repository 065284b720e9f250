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
    // Where a story was started, and so where it leads afterwards.
    enum kFrom : int {
        kFromOpening = 0,
        kFromBeforeStage = 1,
        kFromAfterStage = 2,
        kFromFinalStage = 3,
        kFromEnding = 4,
        kFromStoryList = 5,
    };
    static const char* fromName(kFrom from);

    static pf::Scene* createScene(int storyId, kFrom from);
    // The first story of the game (the one after the second opening).
    static pf::Scene* createSceneWithFirstStory(kFrom from);

    void setStoryId(int storyId) { storyId_ = storyId; }
    int getStoryId() const { return storyId_; }
    void setFrom(kFrom from) { from_ = from; }
    kFrom getFrom() const { return from_; }

    bool init() override;

    StoryScene() = default;

protected:
    ~StoryScene() override = default;

private:
    int storyId_ = 0;
    kFrom from_ = kFromOpening;
};

class StorySceneReader : public T_NodeReader<StorySceneReader, StoryScene> {
public:
    StorySceneReader() {}
    ~StorySceneReader() override {}
};
