#include "Battle/StageSelectScene.h"

#include "Framework/HeaderLayer.h"

pf::Scene* StageSelectScene::createScene(StageSelectConst::Mode mode) {
    pf::Scene* scene = createScreenScene<StageSelectSceneReader>("StageSelectScene");
    if (scene == nullptr) return nullptr;
    for (pf::Node* child : scene->children()) {
        if (auto* select = dynamic_cast<StageSelectScene*>(child)) select->setMode(mode);
    }
    return scene;
}

bool StageSelectScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    pf::SceneLoader::registerReader("HeaderLayerReader", HeaderLayerReader::getInstance);
    return true;
}
