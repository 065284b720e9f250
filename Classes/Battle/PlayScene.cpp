#include "Battle/PlayScene.h"

#include "Battle/DeckLayer.h"
#include "Battle/EnemyStatusNode.h"
#include "Battle/EnemyTimeNode.h"
#include "Battle/PlayCharaSelectCellLayer.h"
#include "Framework/FooterNode.h"
#include "Framework/HeaderLayer.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

PlayScene* PlayScene::create() {
    auto* screen = new (std::nothrow) PlayScene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* PlayScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("PlaySceneReader", T_NodeReader<PlaySceneReader, PlayScene>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/PlayScene.csb")) scene->addChild(root);
    return scene;
}

bool PlayScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    pf::SceneLoader::registerReader("FooterNodeReader", T_NodeReader<FooterNodeReader, FooterNode>::getInstance);
    pf::SceneLoader::registerReader("HeaderLayerReader", T_NodeReader<HeaderLayerReader, HeaderLayer>::getInstance);
    pf::SceneLoader::registerReader("EnemyStatusNodeReader", T_NodeReader<EnemyStatusNodeReader, EnemyStatusNode>::getInstance);
    pf::SceneLoader::registerReader("EnemyTimeNodeReader", T_NodeReader<EnemyTimeNodeReader, EnemyTimeNode>::getInstance);
    pf::SceneLoader::registerReader("DeckLayerReader", T_NodeReader<DeckLayerReader, DeckLayer>::getInstance);
    pf::SceneLoader::registerReader("PlayCharaSelectCellLayerReader", T_NodeReader<PlayCharaSelectCellLayerReader, PlayCharaSelectCellLayer>::getInstance);
    pf::SceneLoader::registerReader("CharaProfileNodeReader", T_NodeReader<CharaProfileNodeReader, CharaProfileNode>::getInstance);
    pf::SceneLoader::registerReader("CharaDetailNodeReader", T_NodeReader<CharaDetailNodeReader, CharaDetailNode>::getInstance);
    pf::SceneLoader::registerReader("CharaListPageViewReader", T_NodeReader<CharaListPageViewReader, CharaListPageView>::getInstance);
    return true;
}
