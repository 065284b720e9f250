#include "Story/Opening0Scene.h"

#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

Opening0Scene* Opening0Scene::create() {
    auto* screen = new (std::nothrow) Opening0Scene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* Opening0Scene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("Opening0SceneReader", T_NodeReader<Opening0SceneReader, Opening0Scene>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/Opening0Scene.csb")) scene->addChild(root);
    return scene;
}

bool Opening0Scene::init() {
    return OpeningBaseScene::init();
}
