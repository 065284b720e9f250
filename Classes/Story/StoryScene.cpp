#include "Story/StoryScene.h"

#include "Story/StoryAngelNode.h"
#include "Story/StoryEnemyNode.h"
#include "Story/StoryGodEnemyNode.h"
#include "Story/StoryGodNode.h"
#include "Story/StoryKemonoNode.h"

pf::Scene* StoryScene::createScene() {
    return createScreenScene<StorySceneReader>("StoryScene", {
        {"StoryGodNodeReader", StoryGodNodeReader::getInstance},
        {"StoryAngelNodeReader", StoryAngelNodeReader::getInstance},
        {"StoryGodEnemyNodeReader", StoryGodEnemyNodeReader::getInstance},
        {"StoryEnemyNodeReader", StoryEnemyNodeReader::getInstance},
        {"StoryKemonoNodeReader", StoryKemonoNodeReader::getInstance},
    });
}

bool StoryScene::init() {
    return BaseScene::init();
}
