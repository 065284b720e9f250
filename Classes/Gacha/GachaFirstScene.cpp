#include "Gacha/GachaFirstScene.h"

#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

GachaFirstScene* GachaFirstScene::create() {
    auto* screen = new (std::nothrow) GachaFirstScene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* GachaFirstScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("GachaFirstSceneReader", T_NodeReader<GachaFirstSceneReader, GachaFirstScene>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/GachaFirstScene.csb")) scene->addChild(root);
    return scene;
}

bool GachaFirstScene::init() {
    return BaseScene::init();
}
