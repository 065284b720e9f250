#include "Garden/HelpScene.h"

#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

HelpScene* HelpScene::create() {
    auto* screen = new (std::nothrow) HelpScene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* HelpScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("HelpSceneReader", T_NodeReader<HelpSceneReader, HelpScene>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/HelpScene.csb")) scene->addChild(root);
    return scene;
}

bool HelpScene::init() {
    return BaseScene::init();
}
