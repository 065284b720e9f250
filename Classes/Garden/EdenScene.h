// EdenScene: the garden hub ("エデンの園"), the screen between battles. It holds the zoomable
// field with every facility, the header, the apple counter, the god-level badge, the footer,
// the god and the angels, and opens every garden dialog into one container. Its status
// records which dialog is open: it decides the close and back buttons, the analytics screen
// and what the close button does.
#pragma once

#include <functional>
#include <string>

#include "Core/ConstEnum.h"
#include "Framework/BaseScene.h"
#include "Framework/FooterNode.h"
#include "Framework/T_NodeReader.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/EdenScrollView.h"
#include "Garden/GodAbilityModalLayer.h"
#include "Garden/GodMenuLayer.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
class Skeleton;
}

class EdenScene : public BaseScene,
                  public EdenScrollViewDelegate,
                  public EdenFieldLayerDelegate,
                  public FooterNodeDelegate,
                  public pf::CallbackHandler,
                  public GodMenuLayerDelegate,
                  public GodAbilityModalLayerDelegate {
public:
    enum kStatus : int {
        kStatusNone = 0,         // not built yet
        kStatusIdle = 1,
        kStatusGodMenu = 2,
        kStatusCharaSelect = 3,
        kStatusLevelUp = 4,
        kStatusMenu = 5,
        kStatusMenuPage = 6,
        kStatusMission = 7,
        kStatusShop = 8,
        kStatusCharaList = 9,
        kStatusGodAbility = 10,
        kStatusGacha = 11,
        kStatusSpin = 12,
    };

    // The tag of the dialogs the close button looks for in "container_modal" (menus,
    // missions, shop, god abilities, gacha menu, roulette, upgrade panel); the life select
    // carries tag 0.
    static constexpr int kTagShopModal = 2;
    static constexpr int kTagModal = 2;
    static constexpr int kTagCharaSelectModal = 0;
    static constexpr int kTagPurchaseLoading = 3;

    static EdenScene* create() { return pf::createObject<EdenScene>(); }
    // An engine scene holding the screen: registers the readers its file needs and loads it.
    static pf::Scene* createScene();

    bool init() override;
    void onEnter() override;
    void update(float delta) override;

    pf::CallbackHandler::ClickFn onLocateClickCallback(const std::string& callbackName) override;

    // EdenScrollViewDelegate
    void onTap(pf::Point point) override;
    void onPin(EdenScrollView* sender) override;

    // EdenFieldLayerDelegate
    void onTapLevelUpMachine(int slot) override;
    void onTapConstructionTrainerAngel() override;
    void onTapBuyLevelUpMachineBuy(int slot) override;
    void onTapConstructionFarmAngel() override;
    void onTapTree(int tree) override;
    void onTapFridge() override;
    void onTapShop() override;
    void onTapStone() override;
    void onTapNews() override;

    // FooterNodeDelegate
    void onLeft_FooterNodeDelegate() override;
    void onCenter_FooterNodeDelegate() override;
    void onRight_FooterNodeDelegate() override;

    // GodMenuLayerDelegate
    void onLevel_GodMenuLayer(GodMenuLayer* sender) override;
    void onFridge_GodMenuLayer(GodMenuLayer* sender) override;
    void onTree_GodMenuLayer(GodMenuLayer* sender) override;
    void onGacha_GodMenuLayer(GodMenuLayer* sender) override;
    void onCharaList_GodMenuLayer(GodMenuLayer* sender) override;
    void onShop_GodMenuLayer(GodMenuLayer* sender) override;
    void onStone_GodMenuLayer(GodMenuLayer* sender) override;

    // GodAbilityModalLayerDelegate
    void onClickGodAbitily_GodAbilityModalLayerDelegate(GodAbilityModalLayer* sender,
                                                       ConstEnum::GodAbilityType type) override;

    // ---- The frame ----
    void setStatus(int status);
    int getStatus() const { return status; }
    void redrawFooterObject();
    void onClickClose(pf::Node* sender);
    void changeTips(bool animate);
    void onScrolling();

    // ---- Paying ----
    // Pays the price; coins or apples short are offered for crystals. onUse gets whether
    // crystals covered a shortfall; onShop runs before the shop opens from a crystal
    // shortage.
    void useObject(int coin, int apple, int diamond, std::function<void(bool)> onUse, std::function<void()> onShop);
    // Offers to end a wait that began at startTime and lasts duration seconds. onDone gets
    // true when the wait was already over when asked or answered: nothing was taken and no
    // shortening is to be recorded.
    void shortenTime(int64_t startTime, float duration, std::function<void(bool alreadyOver)> onDone,
                     std::function<void()> onShop);

    // ---- Operations the later parts of the garden fill in ----
    virtual void onClickGod();
    void checkBatchGodAbility();
    void onSpin();
    void redrawSpinTime();
    void setupBatch();
    void onClickMenu(pf::Node* sender);
    // The footer's mission badge: on while any saved mission is complete.
    void showBatchFooterRightIfNeed();
    // Redeems a code typed in the menu and says how it went; a granted code closes the menu.
    void sendSerialCode(const std::string& text);
    void showTrainerLevelUpModal();
    void showFarmLevelUpModal();
    void showFridgeLevelUpModal();
    void showShopModal();

    // ---- Tutorial ----
    void changeCurrentTutorial(TutorialManager::Route route);
    void nextTutorial();
    void needShowTutorial();
    void showGodAbility_Tutorial();
    void showMission_Tutorial();
    void showExplainEden_Tutorial();
    void showExplainTrainer_Tutorial();
    void showBuyTrainer_Tutorial();
    void showSetTrainer_Tutorial();
    void showDidSetTrainer_Tutorial();
    void showGacha_Tutorial();
    void showDidGacha_Tutorial();
    void showGodLevel_Tutorial(std::function<void()> then);
    bool isTutorial() const { return tutorial; }

    // ---- Gacha: the menu and the draw (EdenSceneGacha.cpp) ----
    // Opens the gacha menu (tag 2 in "container_modal"); during the tutorial only at route 11,
    // where the one button makes the tutorial's free first draw.
    void onTapGacha() override;
    // One draw, all or nothing: checks the whole result, grants every life and card, sets the
    // draw's flag and the tutorial route, reports, pays, then fades to the egg scene. A result
    // that cannot be granted shows an error and charges nothing. One draw at a time: further
    // calls do nothing until the screen changes.
    void lotGacha(ConstEnum::GachaMode mode);
    bool isGachaDrawing() const { return gachaDrawing; }

    // A purchase runs under a touch-blocking loading cover until the purchase listener
    // reports: completion closes the shop and thanks the player, cancellation or failure
    // only lifts the cover.
    void setupPurchaseEventListener();
    void showPurchaseLoading();
    void hidePurchaseLoading();
    void didPurchase();

    EdenScrollView* getScrollView() const { return scrollView; }
    EdenFieldLayer* getField() const { return field; }
    FooterNode* getFooter() const { return footer; }
    pf::Skeleton* getGod() const { return god; }
    pf::Node* getModalContainer() const { return childByName("container_modal"); }

    EdenScene();

protected:
    ~EdenScene() override;

private:
    void buildOnFirstEntry();
    void collectApples(int tree);
    void offerShop(std::function<void()> onShop);
    void emptyModalContainer();
    void onGachaPaid(pf::Node* sender, ConstEnum::GachaMode mode);
    void onGachaTicket();
    void onGachaRareTicket();

    int status = kStatusNone;
    bool tutorial = false;
    TutorialManager::Route tutorialRoute = 0;
    EdenScrollView* scrollView = nullptr;   // in "container_eden_field"
    EdenFieldLayer* field = nullptr;        // in the scroll view
    FooterNode* footer = nullptr;           // child
    pf::Node* btnClose = nullptr;           // child
    pf::Node* btnBack = nullptr;            // child
    pf::Node* spin = nullptr;               // child
    pf::Skeleton* god = nullptr;            // in "god_node"; null when it did not load
    bool gachaDrawing = false;
};

class EdenSceneReader : public T_NodeReader<EdenSceneReader, EdenScene> {
public:
    EdenSceneReader() {}
    ~EdenSceneReader() override {}
};
