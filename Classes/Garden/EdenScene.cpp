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
#include "base/Trace.h"
#include "Manager/TutorialManager.h"

pf::Scene* EdenScene::createScene() {
    return createScreenScene<EdenSceneReader>("EdenScene");
}

bool EdenScene::init() {
    if (!BaseScene::init()) return false;
    // The root is created before the rest of its file, so the readers of the classes nested
    // in it can still be registered here.
    registerNodeReaders({
        {"FooterNodeReader", FooterNodeReader::getInstance},
        {"LevelUpMachineLayerReader", LevelUpMachineLayerReader::getInstance},
        {"EdenFieldLayerReader", EdenFieldLayerReader::getInstance},
        {"TreeLayerReader", TreeLayerReader::getInstance},
        {"ShopLayerReader", ShopLayerReader::getInstance},
        {"GachaMachineLayerReader", GachaMachineLayerReader::getInstance},
        {"HasAppleNodeReader", HasAppleNodeReader::getInstance},
        {"HeaderLayerReader", HeaderLayerReader::getInstance},
        {"GodLevelNodeReader", GodLevelNodeReader::getInstance},
        {"GodMenuLayerReader", GodMenuLayerReader::getInstance},
        {"FridgeLayerReader", FridgeLayerReader::getInstance},
        {"ConstructionAngelLayerReader", ConstructionAngelLayerReader::getInstance},
        {"CharaProfileNodeReader", CharaProfileNodeReader::getInstance},
        {"CharaDetailNodeReader", CharaDetailNodeReader::getInstance},
        {"CharaListPageViewReader", CharaListPageViewReader::getInstance},
    });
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

bool EdenScene::isTutorial() const { return TutorialManager::getInstance()->currentRoute() <= 15; }

void EdenScene::showShopModal() {
    setStatus(kStatusShop);
    pf::Trace::instance().record("eden.shop", "open");
}
