#include "Gacha/GachaListScene.h"

#include "Gacha/ListEggNode.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

GachaListScene* GachaListScene::create() {
    auto* screen = new (std::nothrow) GachaListScene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* GachaListScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("GachaListSceneReader", T_NodeReader<GachaListSceneReader, GachaListScene>::getInstance);
    pf::SceneLoader::registerReader("ListEggNodeReader", T_NodeReader<ListEggNodeReader, ListEggNode>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/GachaListScene.csb")) scene->addChild(root);
    return scene;
}

bool GachaListScene::init() {
    return BaseScene::init();
}
