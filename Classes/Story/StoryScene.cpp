#include "Story/StoryScene.h"

#include "Core/Const.h"
#include "Story/StoryAngelNode.h"
#include "Story/StoryEnemyNode.h"
#include "Story/StoryGodEnemyNode.h"
#include "Story/StoryGodNode.h"
#include "Story/StoryKemonoNode.h"

const char* StoryScene::fromName(kFrom from) {
    switch (from) {
        case kFromOpening: return "kFromOpening";
        case kFromBeforeStage: return "kFromBeforeStage";
        case kFromAfterStage: return "kFromAfterStage";
        case kFromFinalStage: return "kFromFinalStage";
        case kFromEnding: return "kFromEnding";
        case kFromStoryList: return "kFromStoryList";
    }
    return "kFrom?";
}

pf::Scene* StoryScene::createSceneWithFirstStory(kFrom from) {
    return createScene(Const::OPENDING_ID_1 + 1, from);
}

pf::Scene* StoryScene::createScene(int storyId, kFrom from) {
    pf::Scene* scene = createScreenScene<StorySceneReader>("StoryScene", {
        {"StoryGodNodeReader", StoryGodNodeReader::getInstance},
        {"StoryAngelNodeReader", StoryAngelNodeReader::getInstance},
        {"StoryGodEnemyNodeReader", StoryGodEnemyNodeReader::getInstance},
        {"StoryEnemyNodeReader", StoryEnemyNodeReader::getInstance},
        {"StoryKemonoNodeReader", StoryKemonoNodeReader::getInstance},
    });
    if (scene == nullptr) return nullptr;
    for (pf::Node* child : scene->children()) {
        if (auto* story = dynamic_cast<StoryScene*>(child)) {
            story->setStoryId(storyId);
            story->setFrom(from);
        }
    }
    return scene;
}

bool StoryScene::init() {
    return BaseScene::init();
}
