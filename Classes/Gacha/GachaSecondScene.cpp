#include "Gacha/GachaSecondScene.h"

#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

GachaSecondScene* GachaSecondScene::create() {
    auto* screen = new (std::nothrow) GachaSecondScene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* GachaSecondScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("GachaSecondSceneReader", T_NodeReader<GachaSecondSceneReader, GachaSecondScene>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/GachaSecondScene.csb")) scene->addChild(root);
    return scene;
}

bool GachaSecondScene::init() {
    return BaseScene::init();
}
