#include "Story/TitleScene.h"

#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

pf::Scene* TitleScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    pf::SceneLoader::registerReader("TitleSceneReader", T_NodeReader<TitleSceneReader, TitleScene>::getInstance);
    pf::Node* root = pf::SceneLoader::load("scenes/TitleScene.csb");
    if (root != nullptr) scene->addChild(root);
    return scene;
}

bool TitleScene::init() { return pf::Layer::init(); }
