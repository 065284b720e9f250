#include "Battle/StageSelectScene.h"

#include "Framework/HeaderLayer.h"

pf::Scene* StageSelectScene::createScene() {
    return createScreenScene<StageSelectSceneReader>("StageSelectScene");
}

bool StageSelectScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    pf::SceneLoader::registerReader("HeaderLayerReader", HeaderLayerReader::getInstance);
    return true;
}
