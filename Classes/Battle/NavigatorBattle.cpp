/*
 * Builds the battle and stage-select scenes for Navigator, keeping their headers out of its
 * callers.
 */
#include "Battle/PlayScene.h"
#include "Battle/StageSelectScene.h"
#include "Framework/Navigator.h"

pf::Scene* Navigator::toBattle() {
    return PlayScene::createScene();
}

pf::Scene* Navigator::toStageSelect(StageSelectConst::Mode mode) {
    return StageSelectScene::createScene(mode);
}
