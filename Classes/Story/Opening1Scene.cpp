#include "Story/Opening1Scene.h"

#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

Opening1Scene* Opening1Scene::create() {
    auto* screen = new (std::nothrow) Opening1Scene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* Opening1Scene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("Opening1SceneReader", T_NodeReader<Opening1SceneReader, Opening1Scene>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/Opening1Scene.csb")) scene->addChild(root);
    return scene;
}

bool Opening1Scene::init() {
    return OpeningBaseScene::init();
}
