#include "Story/StoryScene.h"

#include "Story/StoryAngelNode.h"
#include "Story/StoryEnemyNode.h"
#include "Story/StoryGodEnemyNode.h"
#include "Story/StoryGodNode.h"
#include "Story/StoryKemonoNode.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

StoryScene* StoryScene::create() {
    auto* screen = new (std::nothrow) StoryScene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* StoryScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("StorySceneReader", T_NodeReader<StorySceneReader, StoryScene>::getInstance);
    pf::SceneLoader::registerReader("StoryGodNodeReader", T_NodeReader<StoryGodNodeReader, StoryGodNode>::getInstance);
    pf::SceneLoader::registerReader("StoryAngelNodeReader", T_NodeReader<StoryAngelNodeReader, StoryAngelNode>::getInstance);
    pf::SceneLoader::registerReader("StoryGodEnemyNodeReader", T_NodeReader<StoryGodEnemyNodeReader, StoryGodEnemyNode>::getInstance);
    pf::SceneLoader::registerReader("StoryEnemyNodeReader", T_NodeReader<StoryEnemyNodeReader, StoryEnemyNode>::getInstance);
    pf::SceneLoader::registerReader("StoryKemonoNodeReader", T_NodeReader<StoryKemonoNodeReader, StoryKemonoNode>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/StoryScene.csb")) scene->addChild(root);
    return scene;
}

bool StoryScene::init() {
    return BaseScene::init();
}
