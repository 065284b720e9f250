#include "Garden/EdenScene.h"

#include "Framework/FooterNode.h"
#include "Framework/HeaderLayer.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"
#include "Garden/ConstructionAngelLayer.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/FridgeLayer.h"
#include "Garden/GachaMachineLayer.h"
#include "Garden/GodLevelNode.h"
#include "Garden/GodMenuLayer.h"
#include "Garden/HasAppleNode.h"
#include "Garden/LevelUpMachineLayer.h"
#include "Garden/ShopLayer.h"
#include "Garden/TreeLayer.h"
#include "Framework/BaseMenuModalLayer.h"
#include "Framework/LoadingModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "SDK/PurchaseEventConst.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"

EdenScene* EdenScene::create() {
    auto* screen = new (std::nothrow) EdenScene();
    if (screen == nullptr) return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autoRelease();
    return screen;
}

pf::Scene* EdenScene::createScene() {
    pf::Scene* scene = pf::Scene::create();
    if (scene == nullptr) return nullptr;
    pf::SceneLoader::registerReader("EdenSceneReader", T_NodeReader<EdenSceneReader, EdenScene>::getInstance);
    if (pf::Node* root = pf::SceneLoader::load("scenes/EdenScene.csb")) scene->addChild(root);
    return scene;
}

bool EdenScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    pf::SceneLoader::registerReader("FooterNodeReader", T_NodeReader<FooterNodeReader, FooterNode>::getInstance);
    pf::SceneLoader::registerReader("LevelUpMachineLayerReader", T_NodeReader<LevelUpMachineLayerReader, LevelUpMachineLayer>::getInstance);
    pf::SceneLoader::registerReader("EdenFieldLayerReader", T_NodeReader<EdenFieldLayerReader, EdenFieldLayer>::getInstance);
    pf::SceneLoader::registerReader("TreeLayerReader", T_NodeReader<TreeLayerReader, TreeLayer>::getInstance);
    pf::SceneLoader::registerReader("ShopLayerReader", T_NodeReader<ShopLayerReader, ShopLayer>::getInstance);
    pf::SceneLoader::registerReader("GachaMachineLayerReader", T_NodeReader<GachaMachineLayerReader, GachaMachineLayer>::getInstance);
    pf::SceneLoader::registerReader("HasAppleNodeReader", T_NodeReader<HasAppleNodeReader, HasAppleNode>::getInstance);
    pf::SceneLoader::registerReader("HeaderLayerReader", T_NodeReader<HeaderLayerReader, HeaderLayer>::getInstance);
    pf::SceneLoader::registerReader("GodLevelNodeReader", T_NodeReader<GodLevelNodeReader, GodLevelNode>::getInstance);
    pf::SceneLoader::registerReader("GodMenuLayerReader", T_NodeReader<GodMenuLayerReader, GodMenuLayer>::getInstance);
    pf::SceneLoader::registerReader("FridgeLayerReader", T_NodeReader<FridgeLayerReader, FridgeLayer>::getInstance);
    pf::SceneLoader::registerReader("ConstructionAngelLayerReader", T_NodeReader<ConstructionAngelLayerReader, ConstructionAngelLayer>::getInstance);
    pf::SceneLoader::registerReader("CharaProfileNodeReader", T_NodeReader<CharaProfileNodeReader, CharaProfileNode>::getInstance);
    pf::SceneLoader::registerReader("CharaDetailNodeReader", T_NodeReader<CharaDetailNodeReader, CharaDetailNode>::getInstance);
    pf::SceneLoader::registerReader("CharaListPageViewReader", T_NodeReader<CharaListPageViewReader, CharaListPageView>::getInstance);
    setupPurchaseEventListener();
    return true;
}

void EdenScene::setupPurchaseEventListener() {
    // Bound to the screen: paused while it is off screen and gone with it.
    pf::Events& events = pf::Stage::instance().events();
    events.on(PurchaseEventConst::Complated, [this]() { didPurchase(); }, this);
    events.on(PurchaseEventConst::Canceled, [this]() { hidePurchaseLoading(); }, this);
    events.on(PurchaseEventConst::Failed, [this]() { hidePurchaseLoading(); }, this);
}

void EdenScene::showPurchaseLoading() {
    LoadingModalLayer* cover = LoadingModalLayer::create();
    if (cover == nullptr) return;
    cover->setTag(kTagPurchaseLoading);
    addChild(cover, kZModal);
    cover->show();
}

void EdenScene::hidePurchaseLoading() { removeChildWithTag(kTagPurchaseLoading, true); }

void EdenScene::didPurchase() {
    hidePurchaseLoading();
    if (pf::Node* modals = childByName("container_modal")) {
        if (auto* shop = dynamic_cast<BaseMenuModalLayer*>(modals->childByTag(kTagShopModal))) shop->hide();
    }
    if (SimpleModalLayer* thanks = SimpleModalLayer::create("ご購入ありがとうございます\n引き続きお楽しみください")) {
        addChild(thanks, kZModal);
        thanks->show();
    }
}
