#include "Battle/StageSelectScene.h"

#include "Framework/HeaderLayer.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

StageSelectScene* StageSelectScene::create() {
    auto* screen = new (std::nothrow) StageSelectScene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* StageSelectScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("StageSelectSceneReader", T_NodeReader<StageSelectSceneReader, StageSelectScene>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/StageSelectScene.csb")) scene->addChild(root);
    return scene;
}

bool StageSelectScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    pf::SceneLoader::registerReader("HeaderLayerReader", T_NodeReader<HeaderLayerReader, HeaderLayer>::getInstance);
    return true;
}
