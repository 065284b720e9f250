// The garden's facilities and the shop: upgrading the trees, the storehouse and the machines' building
// through a construction time, opening the shop and buying in it.
#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Framework/BatchNode.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/EdenLevelUpModalLayer.h"
#include "Garden/EdenScene.h"
#include "Garden/GodAbilityModalLayer.h"
#include "Garden/ShopModalLayer.h"
#include "Manager/FacilityRule.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/MachineRule.h"
#include "Manager/ShopTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "SDK/PurchaseRequest.h"
#include "base/Log.h"
#include "scene/NodeBound.h"

// ---- Shop ----

void EdenScene::onTapShop() {
    // During the tutorial the tap is dropped before the click sound, so the player gets no
    // response that would suggest the shop can be opened now. The facility taps further down start
    // with the same check.
    if (tutorial) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    onShop_GodMenuLayer(nullptr);
}

void EdenScene::showShopModal() {
    setStatus(kStatusShop);
    ShopModalLayer* shop = ShopModalLayer::create();
    pf::Node* container = getModalContainer();
    if (shop == nullptr || container == nullptr) return;
    shop->setOnClickItem(
        pf::whileOnStage(this, [this](pf::Node* sender, int rowId) { onClickShopItem(sender, rowId); }));
    // kTagShopModal and kTagModal are both 2, the tag the close button looks for in the container,
    // so the shop closes the way the other dialogs do. A different value here would hide the shop
    // from that search.
    shop->setTag(kTagShopModal);
    container->addChild(shop);
    shop->show();
    bindPanelClose(shop);
}

void EdenScene::onClickShopItem(pf::Node* sender, int rowId) {
    (void)sender;
    // The row is looked up again at the tap from its id alone, so the decision rests on what the
    // table gives now and not on what it gave when the list was drawn.
    const ShopTableData row = ShopTableDataManager::getInstance()->getData(rowId);
    if (row.isNull() || row.productId.empty()) {
        pf::log(pf::LogLevel::Error, "Purchase", "shop row " + std::to_string(rowId) + " sells nothing: no purchase");
        return;
    }
    // Asked before the store charges: what cannot be held would be paid for and lost.
    const ConstEnum::BounusItemType full = ShopTableDataManager::itemBeyondCap(row);
    // This check returns before the cover goes up, so a refused purchase leaves no cover to lift.
    if (full != ConstEnum::BounusItemType::None) {
        showError(ShopTableDataManager::capErrorText(full));
        return;
    }
    // The cover goes up before the store is asked, so no second tap can slip in between. When
    // start returns false no purchase is under way and the cover is lifted here; when it returns
    // true the cover stays until the purchase listener reports.
    showPurchaseLoading();
    if (!PurchaseRequest::start(row.productId)) hidePurchaseLoading();
}

// ---- Facility upgrades and construction ----

namespace {

using Type = ConstEnum::EdenLevelUpType;

// The analytics names of each facility.
struct Facility {
    // These are references, not copies: the strings they are bound to must live as long as the
    // static Facility objects below, which is until the program ends.
    const std::string& screen;
    const std::string& action;
    const std::string& levelUpAction;
};

// The three entries are built on the first call and shared afterwards, so the returned reference
// stays valid. Trainer leaves the switch and is returned after it, which gives the function a
// result on every path.
const Facility& facility(Type type) {
    static const Facility farm{GAScreen::FarmLevelup, GAEventAction::Farm, GAEventAction::FarmLevelup};
    static const Facility fridge{GAScreen::FridgeLevelup, GAEventAction::Fridge, GAEventAction::FridgeLevelup};
    static const Facility trainer{GAScreen::TrainerLevelup, GAEventAction::Trainer, GAEventAction::TrainerLevelup};
    switch (type) {
        case Type::Farm:
            return farm;
        case Type::Fridge:
            return fridge;
        case Type::Trainer:
            break;
    }
    return trainer;
}

}  // namespace

void EdenScene::onTapConstructionFarmAngel() {
    if (tutorial) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    onConstructionFarm({}, {});
}

void EdenScene::onTapConstructionTrainerAngel() {
    if (tutorial) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    onConstructionTrainer({}, {});
}

void EdenScene::onTapFridge() {
    if (tutorial) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    onConstructionFridge({}, {});
}

void EdenScene::showFarmLevelUpModal() {
    showLevelUpModal(Type::Farm);
}
void EdenScene::showFridgeLevelUpModal() {
    showLevelUpModal(Type::Fridge);
}
void EdenScene::showTrainerLevelUpModal() {
    showLevelUpModal(Type::Trainer);
}

void EdenScene::onConstructionFarm(std::function<void()> then, std::function<void()> beforeShop) {
    onConstruction(Type::Farm, std::move(then), std::move(beforeShop));
}
void EdenScene::onConstructionFridge(std::function<void()> then, std::function<void()> beforeShop) {
    onConstruction(Type::Fridge, std::move(then), std::move(beforeShop));
}
void EdenScene::onConstructionTrainer(std::function<void()> then, std::function<void()> beforeShop) {
    onConstruction(Type::Trainer, std::move(then), std::move(beforeShop));
}

void EdenScene::showLevelUpModal(Type type) {
    GoogleAnalytics::trackView(facility(type).screen);
    setStatus(kStatusLevelUp);
    EdenLevelUpModalLayer* dialog = EdenLevelUpModalLayer::create(type);
    pf::Node* container = getModalContainer();
    if (dialog == nullptr || container == nullptr) return;
    pf::Ref<EdenLevelUpModalLayer> held(dialog);
    dialog->setOnClick(pf::whileOnStage(this, [this, type, held]() {
        // Pays only while nothing is being built: a second tap never pays twice.
        if (held->isClosing() || FacilityRule::construction(type) != FacilityRule::None) return;
        const GardenPayment::Price price = FacilityRule::upgrade(type).price;
        // The payment may have to wait for the player's answer, so the work is split: the first
        // function runs once the price is paid, the second closes the panel before the shop opens,
        // and the third repeats the check made above at the moment of paying.
        useObject(
            price.coin, price.apple, price.diamond,
            pf::whileOnStage(this,
                             [this, type, held](bool usedCrystal) {
                                 if (usedCrystal)
                                     GoogleAnalytics::trackEvent(GAEventCategory::Crystal, facility(type).action,
                                                                 GAEventLabel::Fill, 0);
                                 // The construction starts before the redraw, because
                                 // refreshFacility shows the state it finds; the other way round
                                 // the field would still show the facility as idle.
                                 FacilityRule::start(type);
                                 refreshFacility(type);
                                 setStatus(kStatusIdle);
                                 held->hide();
                             }),
            [held]() { held->hide(); },
            // A second tap's question answered after the first paid takes nothing.
            [type]() { return FacilityRule::construction(type) == FacilityRule::None; });
    }));
    dialog->setOnComplete(pf::whileOnStage(this, [this, type, held]() {
        if (held->isClosing()) return;
        // The first function goes without a whileOnStage of its own: completeConstruction runs it
        // either at once, inside this wrapped click, or from the wrapped answer in onConstruction.
        // A new caller that keeps it for later would have to wrap it.
        onConstruction(
            type,
            [this, held]() {
                setStatus(kStatusIdle);
                held->hide();
            },
            [held]() { held->hide(); });
    }));
    dialog->setTag(kTagModal);
    container->addChild(dialog);
    dialog->show();
}

void EdenScene::refreshFacility(Type type) {
    // Only the redraw is skipped without a field; callers have already changed the construction
    // state by the time they get here.
    if (field == nullptr) return;
    switch (type) {
        case Type::Farm:
            field->refreshTree();
            break;
        case Type::Fridge:
            field->refreshFridge();
            break;
        case Type::Trainer:
            field->refreshLevelUpMachine();
            break;
    }
}

// The field's taps and the panel's complete button all come through here. For a finished
// construction, then runs before this returns; for a running one it runs only after the player has
// answered, so callers must not count on the work being done on return.
void EdenScene::onConstruction(Type type, std::function<void()> then, std::function<void()> beforeShop) {
    switch (FacilityRule::construction(type)) {
        case FacilityRule::Finished:
            completeConstruction(type, then);
            break;
        case FacilityRule::Building:
            shortenTime(
                FacilityRule::startTime(type), FacilityRule::upgrade(type).time,
                pf::whileOnStage(this,
                                 [this, type, then](bool alreadyOver) {
                                     // Answered twice, or finished meanwhile: completes once.
                                     if (FacilityRule::construction(type) == FacilityRule::None) return;
                                     // When the wait was already over no crystals were taken, so
                                     // no shortening is reported, but the construction is still
                                     // completed below. This is why the check above compares with
                                     // None and lets a finished construction through.
                                     if (!alreadyOver)
                                         GoogleAnalytics::trackEvent(GAEventCategory::Crystal, facility(type).action,
                                                                     GAEventLabel::Shortening, 0);
                                     completeConstruction(type, then);
                                 }),
                std::move(beforeShop), [type]() { return FacilityRule::construction(type) == FacilityRule::Building; });
            break;
        // Nothing is being built, so the upgrade panel opens. Both then and beforeShop are dropped
        // here, since the panel sets up its own callbacks.
        default:
            showLevelUpModal(type);
            break;
    }
}

// The only state refused is None; whether the wait has ended is not checked. Callers must come
// with a finished construction or one whose remaining time has been paid for.
void EdenScene::completeConstruction(Type type, const std::function<void()>& then) {
    if (FacilityRule::construction(type) == FacilityRule::None) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::LEVELUP);
    FacilityRule::complete(type);
    refreshFacility(type);
    // The level is read after complete, so the event carries the level as the completion leaves
    // it.
    GoogleAnalytics::trackEvent(GAEventCategory::Eden, facility(type).levelUpAction,
                                GAEventLabel::getLevel(FacilityRule::level(type)), 0);
    // Taps on the field pass an empty function, and calling an empty std::function throws.
    if (then) then();
}

// ---- Buying a machine slot ----

void EdenScene::onTapBuyLevelUpMachineBuy(int slot) {
    if (tutorial) {
        // In the tutorial the tap counts only at route 8, and then it leads to the tutorial's own
        // step: the slot number, its price and the crystal balance are not looked at.
        if (tutorialRoute != 8) return;
        SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
        if (field != nullptr) field->hideArrow_Tutorial();
        showBuyTrainer_Tutorial();
        return;
    }
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    const int price = MachineRule::slotPrice(slot);
    if (price < 0) {
        // No price row: the slot is not for sale (paying a negative price would give crystals).
        pf::log(pf::LogLevel::Error, "garden", "machine slot " + std::to_string(slot) + " has no price: not for sale");
        return;
    }
    // An early check, so that a player who is short gets the price in a message instead of a
    // question. With a price of 100, a balance of 99 stops here and 100 goes on to the question.
    if (UserDataManager::getInstance()->getHasCrystal() < price) {
        if (SimpleModalLayer* message = SimpleModalLayer::create(std::to_string(price) + "クリスタル必要です")) {
            addChild(message, kZModal);
            message->show();
        }
        return;
    }
    SimpleConfirmModalLayer* dialog =
        SimpleConfirmModalLayer::create(std::to_string(price) + "クリスタルを使用して\n増設しますか？",
                                        SimpleConfirmModalLayer::Ok, SimpleConfirmModalLayer::Cancel);
    if (dialog == nullptr) return;
    addChild(dialog, kZModal);
    dialog->show();
    dialog->setOnClickPositive(pf::whileOnStage(this, [this, slot]() {
        // Bought once: a slot unlocked meanwhile is not paid for again.
        if (MachineRule::buySlot(slot) == MachineRule::Bought::Done && field != nullptr) field->refreshLevelUpMachine();
    }));
}

// ---- God abilities ----

void EdenScene::onClickGodAbitily_GodAbilityModalLayerDelegate(GodAbilityModalLayer* sender,
                                                               ConstEnum::GodAbilityType type) {
    using G = ConstEnum::GodAbilityType;
    GodDataManager* god = GodDataManager::getInstance();
    UserDataManager* u = UserDataManager::getInstance();
    // The level before the purchase. The price, the value gained and the reported level are all
    // worked out from it, so it must be read before incrementAbilityLevel.
    const int level = god->getAbilityLevel(type);
    const GodAbilityTableData row = GodAbilityTableDataManager::getInstance()->getData(type);
    if (row.isNull()) return;
    // Exchanges trade one kind of card for another and never reach incrementAbilityLevel, so the
    // maximum level does not apply to them and they can be repeated.
    const bool exchange = type == G::ExchangeBronzeTicket || type == G::ExchangeSilverTicket ||
                          type == G::ExchangeGoldTicket1 || type == G::ExchangeGoldTicket2;
    // An ability at its maximum is never raised, even when a stale button reaches here.
    if (!exchange && row.isMaxLevel(level)) return;
    // A price of zero or less ends the purchase, so a row without a usable price neither raises an
    // ability nor adds cards. With a price of 3, holding 2 cards stops here and holding 3 leaves
    // none.
    const int price = row.getRequireLevelUp(level);
    if (price <= 0 || u->getHasTicket(row.currency) < price) return;
    // Every check that can refuse stands above this line. Once the cards are taken, each path
    // below grants something; a new early return after this point would take cards for nothing.
    u->useTicket(row.currency, price);
    // The cast drops the fraction, so 2.9 gives 2 cards. Only the exchange cases use the result.
    const int gained = static_cast<int>(row.getValue(level));
    switch (type) {
        case G::ExchangeGoldTicket1:
        case G::ExchangeGoldTicket2:
            u->addTicket(ConstEnum::CurrencyType::Gold, gained);
            break;
        case G::ExchangeBronzeTicket:
            u->addTicket(ConstEnum::CurrencyType::Bronze, gained);
            break;
        case G::ExchangeSilverTicket:
            u->addTicket(ConstEnum::CurrencyType::Silver, gained);
            break;
        default:
            // From level 3 the ability goes to 4, and the event reports level + 1, also 4, because
            // the local level still holds the old value.
            god->incrementAbilityLevel(type);
            GoogleAnalytics::trackEvent(GAEventCategory::GodAbility, row.name, GAEventLabel::getLevel(level + 1), 0);
            break;
    }
    // Every row may change: the new level's texts, and the buttons of every ability paid in
    // the same cards.
    if (sender != nullptr) sender->redrawAllListItem();
    SoundManager::getInstance()->playSoundEffect(SoundFile::COIN);
}

// Lights the badge on the god when at least one ability can be raised with the cards now held. The
// result is not kept up to date by itself: it has to be called again after cards or levels change.
void EdenScene::checkBatchGodAbility() {
    pf::Node* godNode = childByName("god_node");
    auto* batch = godNode == nullptr ? nullptr : dynamic_cast<BatchNode*>(godNode->childByName("batch"));
    if (batch == nullptr) return;
    GodDataManager* god = GodDataManager::getInstance();
    UserDataManager* u = UserDataManager::getInstance();
    bool lit = false;
    for (const GodAbilityTableData& row : GodAbilityTableDataManager::getInstance()->getDatas()) {
        const int type = static_cast<int>(row.type);
        // Only types numbered 1 to 6 can light the badge; a row of type 7 is passed over even when
        // the player could pay for it.
        if (type < 1 || type > 6) continue;
        const int level = god->getAbilityLevel(row.type);
        // The maximum is tested first, so the price is never asked for a level that has no next
        // one. One match is enough, and the loop stops there.
        if (!row.isMaxLevel(level) && u->getHasTicket(row.currency) >= row.getRequireLevelUp(level)) {
            lit = true;
            break;
        }
    }
    batch->setVisible(lit);
    if (lit)
        batch->play();
    else
        batch->stop();
}
