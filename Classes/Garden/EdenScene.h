// EdenScene: the garden hub ("エデンの園"), the screen between battles. It holds the zoomable
// field with every facility, the header, the apple counter, the god-level badge, the footer,
// the god and the angels, and opens every garden dialog into one container. Its status
// records which dialog is open: it decides the close and back buttons, the analytics screen
// and what the close button does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Core/ConstEnum.h"
#include "Framework/BaseScene.h"
#include "Framework/FooterNode.h"
#include "Framework/T_NodeReader.h"
#include "Garden/GardenDelegates.h"
#include "scenefile/CallbackHandler.h"

namespace pf {
class Scene;
class Skeleton;
}  // namespace pf

class BaseMenuModalLayer;
class EdenFieldLayer;

class EdenScene : public BaseScene,
                  public EdenScrollViewDelegate,
                  public EdenFieldLayerDelegate,
                  public FooterNodeDelegate,
                  public pf::CallbackHandler,
                  public GodMenuLayerDelegate,
                  public GodAbilityModalLayerDelegate {
public:
    enum kStatus : int {
        kStatusNone = 0,  // not built yet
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
    // stillWanted (when set) is asked again right before anything is taken: a purchase that no
    // longer applies (answered twice, or overtaken) takes nothing and calls nothing.
    void useObject(int coin, int apple, int diamond, std::function<void(bool)> onUse, std::function<void()> onShop,
                   std::function<bool()> stillWanted = {});
    // Offers to end a wait that began at startTime and lasts duration seconds. onDone gets
    // true when the wait was already over when asked or answered: nothing was taken and no
    // shortening is to be recorded.
    // stillWanted (when set) is asked again when the question is answered: a wait finished or
    // shortened meanwhile takes nothing and calls nothing.
    void shortenTime(int64_t startTime, float duration, std::function<void(bool alreadyOver)> onDone,
                     std::function<void()> onShop, std::function<bool()> stillWanted = {});

    // ---- Level-up machines (EdenSceneMachines.cpp) ----
    // Asks whether the life goes into the machine, with its attack and wait before and after.
    void showConfirmCharaToLevelUpMachine(int slot, int charaId, std::function<void()> onYes);
    // Puts the life into the empty machine and starts its wait; the life list closes.
    void setCharaToLevelUpMachine(int slot, int charaId);
    // Shows texts[index], and on its OK the next one 0.2 s later; done runs after the last.
    void showLevelUpModal(std::vector<std::string> texts, int index, std::function<void()> done);
    // The machine's level-up: the animation, then the finish (which runs then afterwards).
    // The finish acts only on a machine that is working or done with a life the player owns.
    void playLevelUpAnimation(int slot, std::function<void()> then);
    void finishLevelUp(int slot, std::function<void()> then);
    bool isLevelUpAnimating(int slot) const { return slot >= 0 && slot < 8 && (animatingSlots & (1u << slot)) != 0; }
    // Seconds the level-up animation lasts: the flight, the bump and the two scalings.
    static constexpr float kLevelUpAnimationTime = 1.3f;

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
    // A facility's construction: completes a finished one (then runs then), offers crystals
    // for a running one, or opens the facility's upgrade panel when none runs. beforeShop runs
    // before the shop opens from a crystal shortage.
    void onConstructionFarm(std::function<void()> then, std::function<void()> beforeShop);
    void onConstructionFridge(std::function<void()> then, std::function<void()> beforeShop);
    void onConstructionTrainer(std::function<void()> then, std::function<void()> beforeShop);
    void onConstruction(ConstEnum::EdenLevelUpType type, std::function<void()> then, std::function<void()> beforeShop);
    void showLevelUpModal(ConstEnum::EdenLevelUpType type);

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
    // The shop's buy button: a purchase of the row's store product under the cover. A row id
    // that no longer resolves (a once-only pack bought meanwhile) or a row without a product
    // starts nothing.
    void onClickShopItem(pf::Node* sender, int rowId);
    // Game seconds a purchase may go unanswered before the cover is lifted.
    static constexpr float kPurchaseTimeout = 60.0f;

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
    // The "×" on the panel of the shop, the gacha menu and the god's abilities closes as the
    // close button does, and shows only while the close button shows.
    void bindPanelClose(BaseMenuModalLayer* dialog);
    void collectApples(int tree);
    void offerShop(std::function<void()> onShop);
    void emptyModalContainer();
    void onGachaPaid(pf::Node* sender, ConstEnum::GachaMode mode);
    void onGachaTicket();
    void onGachaRareTicket();
    void completeConstruction(ConstEnum::EdenLevelUpType type, const std::function<void()>& then);
    void refreshFacility(ConstEnum::EdenLevelUpType type);

    int status = kStatusNone;
    bool tutorial = false;
    TutorialManager::Route tutorialRoute = 0;
    EdenScrollView* scrollView = nullptr;  // in "container_eden_field"
    EdenFieldLayer* field = nullptr;       // in the scroll view
    FooterNode* footer = nullptr;          // child
    pf::Node* btnClose = nullptr;          // child
    pf::Node* btnBack = nullptr;           // child
    pf::Node* spin = nullptr;              // child
    pf::Skeleton* god = nullptr;           // in "god_node"; null when it did not load
    bool gachaDrawing = false;
    unsigned animatingSlots = 0;  // machines whose level-up animation runs
    bool finishUsable(int slot);
    void selectCharaForMachine(int slot, int charaId, pf::Node* list);
};

class EdenSceneReader : public T_NodeReader<EdenSceneReader, EdenScene> {
public:
    EdenSceneReader() {}
    ~EdenSceneReader() override {}
};
