// EdenScene: the garden hub. The screen is the root of "scenes/EdenScene.csb", made by its reader.
#pragma once

#include "Core/ConstEnum.h"
#include "Framework/BaseScene.h"
#include "Framework/T_NodeReader.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
}

class EdenScene : public BaseScene, public pf::CallbackHandler {
public:
    static EdenScene* create() { return pf::createObject<EdenScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;

    static constexpr int kTagShopModal = 2;
    static constexpr int kTagPurchaseLoading = 3;

    // A purchase runs under a touch-blocking loading cover until the purchase listener
    // reports: completion closes the shop and thanks the player, cancellation or failure
    // only lifts the cover.
    void setupPurchaseEventListener();
    void showPurchaseLoading();
    void hidePurchaseLoading();
    void didPurchase();

    // ---- Gacha: the menu and the draw (EdenSceneGacha.cpp) ----
    // Opens the gacha menu (tag 2 in "container_modal"); during the tutorial only at route 11,
    // where the one button makes the tutorial's free first draw.
    void onTapGacha();
    // One draw, all or nothing: checks the whole result, grants every life and card, sets the
    // draw's flag and the tutorial route, reports, pays, then fades to the egg scene. A result
    // that cannot be granted shows an error and charges nothing. One draw at a time: further
    // calls do nothing until the screen changes.
    void lotGacha(ConstEnum::GachaMode mode);
    bool isGachaDrawing() const { return gachaDrawing; }

    // Least forms of the garden frame's status, tutorial flag, dialog container and shop.
    static constexpr int kStatusShop = 8;
    static constexpr int kStatusGacha = 11;
    static constexpr int kTagModal = 2;
    void setStatus(int next) { status = next; }
    int getStatus() const { return status; }
    bool isTutorial() const;
    pf::Node* getModalContainer() const { return childByName("container_modal"); }
    void showShopModal();

    EdenScene() = default;

protected:
    ~EdenScene() override = default;

private:
    void onGachaPaid(pf::Node* sender, ConstEnum::GachaMode mode);
    void onGachaTicket();
    void onGachaRareTicket();

    int status = 1;
    bool gachaDrawing = false;
};

class EdenSceneReader : public T_NodeReader<EdenSceneReader, EdenScene> {
public:
    EdenSceneReader() {}
    ~EdenSceneReader() override {}
};
