// The garden's facilities and the shop: upgrading the trees, the storehouse and the machines' building
// through a construction time, opening the shop and buying in it.
#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Garden/EdenScene.h"
#include "Framework/BatchNode.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenLevelUpModalLayer.h"
#include "Garden/ShopModalLayer.h"
#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/TrainerTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "Manager/ShopTableDataManager.h"
#include "SDK/PurchaseRequest.h"
#include "base/Log.h"
#include "scene/NodeBound.h"

// ---- Shop ----

void EdenScene::onTapShop() {
    if (tutorial) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    onShop_GodMenuLayer(nullptr);
}

void EdenScene::showShopModal() {
    setStatus(kStatusShop);
    ShopModalLayer* shop = ShopModalLayer::create();
    pf::Node* container = getModalContainer();
    if (shop == nullptr || container == nullptr) return;
    shop->setOnClickItem(pf::whileOnStage(this, [this](pf::Node* sender, int rowId) { onClickShopItem(sender, rowId); }));
    shop->setTag(kTagShopModal);
    container->addChild(shop);
    shop->show();
    bindPanelClose(shop);
}

void EdenScene::onClickShopItem(pf::Node* sender, int rowId) {
    (void)sender;
    const ShopTableData row = ShopTableDataManager::getInstance()->getData(rowId);
    if (row.isNull() || row.productId.empty()) {
        pf::log(pf::LogLevel::Error, "Purchase", "shop row " + std::to_string(rowId) + " sells nothing: no purchase");
        return;
    }
    // Asked before the store charges: what cannot be held would be paid for and lost.
    const ConstEnum::BounusItemType full = ShopTableDataManager::itemBeyondCap(row);
    if (full != ConstEnum::BounusItemType::None) {
        showError(ShopTableDataManager::capErrorText(full));
        return;
    }
    showPurchaseLoading();
    if (!PurchaseRequest::start(row.productId)) hidePurchaseLoading();
}

// ---- Facility upgrades and construction ----

namespace {

using Type = ConstEnum::EdenLevelUpType;

// What differs between the three facilities.
struct Facility {
    int (UserDataManager::*status)() const;
    int64_t (UserDataManager::*startTime)() const;
    void (UserDataManager::*start)();
    void (UserDataManager::*increment)();
    void (UserDataManager::*complate)();
    int (UserDataManager::*level)() const;
    const std::string& screen;
    const std::string& action;
    const std::string& levelUpAction;
};

const Facility& facility(Type type) {
    static const Facility farm{&UserDataManager::getConstructionStatusFarm, &UserDataManager::getStartTimeConstructionFarm,
                               &UserDataManager::setConstructionFarm,        &UserDataManager::incrementFarmLevel,
                               &UserDataManager::complateConstructionFarm,   &UserDataManager::getFarmLevel,
                               GAScreen::FarmLevelup,                        GAEventAction::Farm,
                               GAEventAction::FarmLevelup};
    static const Facility fridge{
        &UserDataManager::getConstructionStatusFridge, &UserDataManager::getStartTimeConstructionFridge,
        &UserDataManager::setConstructionFridge,       &UserDataManager::incrementFridgeLevel,
        &UserDataManager::complateConstructionFridge,  &UserDataManager::getFridgeLevel,
        GAScreen::FridgeLevelup,                       GAEventAction::Fridge,
        GAEventAction::FridgeLevelup};
    static const Facility trainer{
        &UserDataManager::getConstructionStatusTrainer, &UserDataManager::getStartTimeConstructionTrainer,
        &UserDataManager::setConstructionTrainer,       &UserDataManager::incrementTrainerLevel,
        &UserDataManager::complateConstructionTrainer,  &UserDataManager::getTrainerLevel,
        GAScreen::TrainerLevelup,                       GAEventAction::Trainer,
        GAEventAction::TrainerLevelup};
    switch (type) {
        case Type::Farm: return farm;
        case Type::Fridge: return fridge;
        case Type::Trainer: break;
    }
    return trainer;
}

struct Price {
    int coin = 0;
    int apple = 0;
    float time = 0;
};

// The price and the time of going from the facility's current level to the next.
Price priceOf(Type type) {
    UserDataManager* u = UserDataManager::getInstance();
    switch (type) {
        case Type::Farm: {
            const FarmLevelData row = FarmLevelDataManager::getInstance()->getData(u->getFarmLevel());
            return {row.requireLevelupCoin, 0, row.requireLevelupTime};
        }
        case Type::Fridge: {
            const FridgeLevelData row = FridgeLevelDataManager::getInstance()->getData(u->getFridgeLevel());
            return {row.requireLevelupCoin, row.requireLevelupApple, row.requireLevelupTime};
        }
        case Type::Trainer: break;
    }
    const TrainerLevelData row = TrainerLevelDataManager::getInstance()->getData(u->getTrainerLevel());
    return {row.requireLevelupCoin, row.requireLevelupApple, row.requireLevelupTime};
}

int statusOf(Type type) { return (UserDataManager::getInstance()->*facility(type).status)(); }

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

void EdenScene::showFarmLevelUpModal() { showLevelUpModal(Type::Farm); }
void EdenScene::showFridgeLevelUpModal() { showLevelUpModal(Type::Fridge); }
void EdenScene::showTrainerLevelUpModal() { showLevelUpModal(Type::Trainer); }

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
        if (held->isClosing() || statusOf(type) != 0) return;
        const Price price = priceOf(type);
        useObject(
            price.coin, price.apple, 0,
            pf::whileOnStage(this,
                             [this, type, held](bool usedCrystal) {
                                 UserDataManager* u = UserDataManager::getInstance();
                                 const Facility& f = facility(type);
                                 if (usedCrystal)
                                     GoogleAnalytics::trackEvent(GAEventCategory::Crystal, f.action, GAEventLabel::Fill, 0);
                                 if ((u->*f.status)() == 0) (u->*f.start)();
                                 refreshFacility(type);
                                 setStatus(kStatusIdle);
                                 held->hide();
                             }),
            [held]() { held->hide(); },
            // A second tap's question answered after the first paid takes nothing.
            [type]() { return statusOf(type) == 0; });
    }));
    dialog->setOnComplete(pf::whileOnStage(this, [this, type, held]() {
        if (held->isClosing()) return;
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
    if (field == nullptr) return;
    switch (type) {
        case Type::Farm: field->refreshTree(); break;
        case Type::Fridge: field->refreshFridge(); break;
        case Type::Trainer: field->refreshLevelUpMachine(); break;
    }
}

void EdenScene::onConstruction(Type type, std::function<void()> then, std::function<void()> beforeShop) {
    UserDataManager* u = UserDataManager::getInstance();
    const Facility& f = facility(type);
    switch ((u->*f.status)()) {
        case 2: completeConstruction(type, then); break;
        case 1:
            shortenTime((u->*f.startTime)(), priceOf(type).time,
                        pf::whileOnStage(this,
                                         [this, type, then](bool alreadyOver) {
                                             // Answered twice, or finished meanwhile: completes once.
                                             if (statusOf(type) == 0) return;
                                             if (!alreadyOver)
                                                 GoogleAnalytics::trackEvent(GAEventCategory::Crystal,
                                                                             facility(type).action,
                                                                             GAEventLabel::Shortening, 0);
                                             completeConstruction(type, then);
                                         }),
                        std::move(beforeShop), [type]() { return statusOf(type) == 1; });
            break;
        default: showLevelUpModal(type); break;
    }
}

void EdenScene::completeConstruction(Type type, const std::function<void()>& then) {
    UserDataManager* u = UserDataManager::getInstance();
    const Facility& f = facility(type);
    if ((u->*f.status)() == 0) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::LEVELUP);
    (u->*f.increment)();
    (u->*f.complate)();
    refreshFacility(type);
    GoogleAnalytics::trackEvent(GAEventCategory::Eden, f.levelUpAction, GAEventLabel::getLevel((u->*f.level)()), 0);
    if (then) then();
}

// ---- Buying a machine slot ----

void EdenScene::onTapBuyLevelUpMachineBuy(int slot) {
    if (tutorial) {
        if (tutorialRoute != 8) return;
        SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
        if (field != nullptr) field->hideArrow_Tutorial();
        showBuyTrainer_Tutorial();
        return;
    }
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    const int price = TrainerTableDataManager::getInstance()->getPrice(slot);
    if (price < 0) {
        // No price row: the slot is not for sale (paying a negative price would give crystals).
        pf::log(pf::LogLevel::Error, "garden", "machine slot " + std::to_string(slot) + " has no price: not for sale");
        return;
    }
    UserDataManager* u = UserDataManager::getInstance();
    if (u->getHasCrystal() < price) {
        if (SimpleModalLayer* message = SimpleModalLayer::create(std::to_string(price) + "クリスタル必要です")) {
            addChild(message, kZModal);
            message->show();
        }
        return;
    }
    SimpleConfirmModalLayer* dialog = SimpleConfirmModalLayer::create(
        std::to_string(price) + "クリスタルを使用して\n増設しますか？", SimpleConfirmModalLayer::Ok,
        SimpleConfirmModalLayer::Cancel);
    if (dialog == nullptr) return;
    addChild(dialog, kZModal);
    dialog->show();
    dialog->setOnClickPositive(pf::whileOnStage(this, [this, slot, price]() {
        // Bought once: a slot unlocked meanwhile is not paid for again.
        UserDataManager* u = UserDataManager::getInstance();
        if (LevelUpDataManager::getStatus(slot) != LevelUpDataConst::Lock || u->getHasCrystal() < price) return;
        u->useCrystal(price, true);
        LevelUpDataManager::empty(slot);
        if (field != nullptr) field->refreshLevelUpMachine();
    }));
}

// ---- God abilities ----

void EdenScene::onClickGodAbitily_GodAbilityModalLayerDelegate(GodAbilityModalLayer* sender,
                                                               ConstEnum::GodAbilityType type) {
    using G = ConstEnum::GodAbilityType;
    GodDataManager* god = GodDataManager::getInstance();
    UserDataManager* u = UserDataManager::getInstance();
    const int level = god->getAbilityLevel(type);
    const GodAbilityTableData row = GodAbilityTableDataManager::getInstance()->getData(type);
    if (row.isNull()) return;
    const bool exchange = type == G::ExchangeBronzeTicket || type == G::ExchangeSilverTicket ||
                          type == G::ExchangeGoldTicket1 || type == G::ExchangeGoldTicket2;
    // An ability at its maximum is never raised, even when a stale button reaches here.
    if (!exchange && row.isMaxLevel(level)) return;
    const int price = row.getRequireLevelUp(level);
    if (price <= 0 || u->getHasTicket(row.currency) < price) return;
    u->useTicket(row.currency, price);
    const int gained = static_cast<int>(row.getValue(level));
    switch (type) {
        case G::ExchangeGoldTicket1:
        case G::ExchangeGoldTicket2: u->addTicket(ConstEnum::CurrencyType::Gold, gained); break;
        case G::ExchangeBronzeTicket: u->addTicket(ConstEnum::CurrencyType::Bronze, gained); break;
        case G::ExchangeSilverTicket: u->addTicket(ConstEnum::CurrencyType::Silver, gained); break;
        default:
            god->incrementAbilityLevel(type);
            GoogleAnalytics::trackEvent(GAEventCategory::GodAbility, row.name, GAEventLabel::getLevel(level + 1), 0);
            break;
    }
    // Every row may change: the new level's texts, and the buttons of every ability paid in
    // the same cards.
    if (sender != nullptr) sender->redrawAllListItem();
    SoundManager::getInstance()->playSoundEffect(SoundFile::COIN);
}

void EdenScene::checkBatchGodAbility() {
    pf::Node* godNode = childByName("god_node");
    auto* batch = godNode == nullptr ? nullptr : dynamic_cast<BatchNode*>(godNode->childByName("batch"));
    if (batch == nullptr) return;
    GodDataManager* god = GodDataManager::getInstance();
    UserDataManager* u = UserDataManager::getInstance();
    bool lit = false;
    for (const GodAbilityTableData& row : GodAbilityTableDataManager::getInstance()->getDatas()) {
        const int type = static_cast<int>(row.type);
        if (type < 1 || type > 6) continue;
        const int level = god->getAbilityLevel(row.type);
        if (!row.isMaxLevel(level) && u->getHasTicket(row.currency) >= row.getRequireLevelUp(level)) {
            lit = true;
            break;
        }
    }
    batch->setVisible(lit);
    if (lit) batch->play();
    else batch->stop();
}
