// The garden's gacha: the menu, its handlers and the draw.
#include <string>
#include <vector>

#include "Core/Const.h"
#include "Core/ConstError.h"
#include "Core/SoundManager.h"
#include "Core/UtilTransition.h"
#include "Framework/Navigator.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Gacha/GachaModalLayer.h"
#include "Garden/EdenScene.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "base/Trace.h"
#include "scene/Sprite.h"

namespace {

// The one tutorial step at which the gacha can be tapped, and the step lotGacha must find before
// it moves the tutorial on.
constexpr TutorialManager::Route kRouteGacha = 11;
const char* const kErrorDraw = "ガチャを引けませんでした\n時間をおいてもう一度お試しください";
const char* const kErrorSave = "データを保存できませんでした\nもう一度お試しください";

// Builds the comma-separated lists of the trace records: {12, 40} gives "12,40", a single value
// gets no comma and an empty list gives an empty string.
std::string joined(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

}  // namespace

// Opens the gacha menu. The checks come before the sound, so a refused tap is silent.
void EdenScene::onTapGacha() {
    const int route = TutorialManager::getInstance()->currentRoute();
    if (isTutorial() && route != kRouteGacha) return;
    // Still set while the fade to the draw scene runs, so a tap during the fade opens nothing.
    if (gachaDrawing) return;
    pf::Node* container = getModalContainer();
    // One modal at a time: a child already carrying kTagModal, such as the garden menu or the
    // roulette, keeps this one from opening on top of it.
    if (container == nullptr || container->childByTag(kTagModal) != nullptr) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");

    GachaModalLayer* menu = GachaModalLayer::create();
    if (menu == nullptr) return;
    // In the tutorial only the single draw gets a handler. It goes straight to the First mode,
    // past the price check of onGachaPaid.
    if (isTutorial()) {
        menu->setOnClickOne([this](pf::Node*) { lotGacha(ConstEnum::GachaMode::First); });
        menu->setTag(kTagModal);
        container->addChild(menu);
        menu->show();
        bindPanelClose(menu);
        // The arrow is only a hint: when it cannot be made, the menu under it works all the same.
        if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(1))) {
            arrow->setPosition(180.f, visibleSize.height / 2.f + 150.f);
            arrow->setName("tutorial_arrow");
            addChild(arrow, kZModal);
        }
        return;
    }

    setStatus(kStatusGacha);
    // The paid draws pass the menu on as sender, so that onGachaPaid can close it if the player
    // leaves for the shop.
    menu->setOnClickOne([this](pf::Node* sender) { onGachaPaid(sender, ConstEnum::GachaMode::One); });
    menu->setOnClickTen([this](pf::Node* sender) { onGachaPaid(sender, ConstEnum::GachaMode::Ten); });
    menu->setOnClickTicket([this](pf::Node*) { onGachaTicket(); });
    menu->setOnClickRareTicket([this](pf::Node*) { onGachaRareTicket(); });
    menu->setTag(kTagModal);
    container->addChild(menu);
    menu->show();
    bindPanelClose(menu);
}

// Decides whether a draw can be afforded, but takes nothing: the crystals are charged in lotGacha,
// in the same commit as the lives.
void EdenScene::onGachaPaid(pf::Node* sender, ConstEnum::GachaMode mode) {
    if (gachaDrawing) return;
    UserDataManager* user = UserDataManager::getInstance();
    // Ten is the starting price, and only the One mode replaces it. The default case of the switch
    // in lotGacha charges the same amount.
    int price = Const::PRICE_GACHA_TEN;
    if (mode == ConstEnum::GachaMode::One) {
        // The first draw is free: no price to compare, nothing charged.
        if (!user->alreadyLotGacha()) {
            lotGacha(ConstEnum::GachaMode::First);
            return;
        }
        price = Const::PRICE_GACHA_ONE;
    }
    // An exact balance is enough: at a price of 50, 50 crystals draw and 49 lead to the question.
    if (user->getHasCrystal() >= price) {
        lotGacha(mode);
        return;
    }
    SimpleConfirmModalLayer* question = SimpleConfirmModalLayer::create(
        ConstError::NOT_ENOUGH_CRYSTAL_WITH_CONFIRM_SHOW, SimpleConfirmModalLayer::Yes, SimpleConfirmModalLayer::No);
    if (question == nullptr) return;
    // The closure keeps this reference, so the menu can still be reached when the question is
    // answered later.
    pf::Ref<pf::Node> menu(sender);
    question->setOnClickPositive([this, menu]() {
        // The menu is hidden before the shop opens. A sender of another type gives null here and
        // is left alone.
        if (auto* dialog = dynamic_cast<BaseMenuModalLayer*>(menu.get())) dialog->hide();
        showShopModal();
    });
    addChild(question, kZModal);
    question->show();
}

// Only checks that a ticket is there; lotGacha takes it once the lives are added.
void EdenScene::onGachaTicket() {
    if (UserDataManager::getInstance()->getHasGachaTicket(ConstEnum::GachaTicketType::Normal) < 1) return;
    lotGacha(ConstEnum::GachaMode::Ticket);
}

void EdenScene::onGachaRareTicket() {
    UserDataManager* user = UserDataManager::getInstance();
    if (user->getHasGachaTicket(ConstEnum::GachaTicketType::Rare) < 1) return;
    // Both modes use up one rare ticket and set the flag read here, so RareTicketFirst is chosen
    // until the first such draw has gone through.
    lotGacha(user->alreadyLotRareGachaTicket() ? ConstEnum::GachaMode::RareTicket
                                               : ConstEnum::GachaMode::RareTicketFirst);
}

// Runs a draw in a fixed order: pick the ids, check them, add the lives, set the marks, charge,
// commit, change scene. Callers have checked price or tickets beforehand. The failure returns
// clear gachaDrawing so that the player can try again.
void EdenScene::lotGacha(ConstEnum::GachaMode mode) {
    if (gachaDrawing) return;
    gachaDrawing = true;
    const std::vector<int> ids = GachaTableDataManager::getInstance()->lotGacha(mode);

    // The whole result is checked before anything is granted.
    std::vector<int> grades;
    // A draw that returned no ids is refused like one with a bad id, before anything is charged.
    bool usable = !ids.empty();
    // The loop goes on after a bad id, so grades keeps one entry for each id and can share its
    // index below.
    for (int id : ids) {
        const CharaTableData record = CharaTableDataManager::getInstance()->getData(id);
        const int grade = static_cast<int>(record.grade);
        // The id is compared as well, in case the lookup hands back another row. A grade of 0 or 8
        // is refused, which keeps the cast to CharaGrade below within 1 to 7.
        if (record.isNull() || record.id != id || grade < 1 || grade > 7) usable = false;
        grades.push_back(grade);
    }
    if (!usable) {
        pf::Trace::instance().record("gacha.refused",
                                     "mode=" + std::to_string(static_cast<int>(mode)) + " ids=" + joined(ids));
        gachaDrawing = false;
        showError(kErrorDraw);
        return;
    }

    // The lives, their cards, the marks and the price are one store commit: a
    // draw is never granted without its price, nor paid without its lives.
    SaveStore::Batch batch;
    UserDataManager* user = UserDataManager::getInstance();
    std::vector<bool> duplicates;
    std::vector<int> flags;
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto grade = static_cast<ConstEnum::CharaGrade>(grades[i]);
        const UserDataManager::AddCharaResult added = user->addHasCharaId(ids[i], grade);
        const bool owned = added == UserDataManager::AddCharaResult::AlreadyOwned;
        // One failed life ends the whole draw. The return comes before the marks, the charge and
        // batch.commit().
        if (added == UserDataManager::AddCharaResult::SaveFailed) {
            pf::Trace::instance().record("gacha.refused", "mode=" + std::to_string(static_cast<int>(mode)) +
                                                              " save failed for " + std::to_string(ids[i]));
            gachaDrawing = false;
            showError(kErrorSave);
            return;
        }
        // A life already owned is made up for with tickets, whose type and number depend on its
        // grade.
        if (owned) {
            user->addTicket(GachaTableDataManager::getOverlapTicketType(grade),
                            GachaTableDataManager::getOverlapValue(grade));
        }
        // The same answer is kept twice: as bool for the draw scene, and as int because joined()
        // takes only ints.
        duplicates.push_back(owned);
        flags.push_back(owned ? 1 : 0);
    }

    // First is also the mode of the free draw outside the tutorial, so the mode alone must not
    // advance the route.
    const bool tutorialDraw = mode == ConstEnum::GachaMode::First && isTutorial() &&
                              TutorialManager::getInstance()->currentRoute() == kRouteGacha;
    // Ends the free draw: from now on onGachaPaid asks the price of a single one.
    if (mode == ConstEnum::GachaMode::First) user->setAlreadyLotGacha();
    if (mode == ConstEnum::GachaMode::RareTicket || mode == ConstEnum::GachaMode::RareTicketFirst)
        user->setAlreadyLotRareGachaTicket();
    if (tutorialDraw) TutorialManager::getInstance()->nextRoute();

    pf::Trace::instance().record("gacha.draw", "mode=" + std::to_string(static_cast<int>(mode)) +
                                                   " ids=" + joined(ids) + " duplicates=" + joined(flags));
    // First has no charge in its case; the others each take their crystals or one ticket here,
    // still inside the batch.
    switch (mode) {
        case ConstEnum::GachaMode::First:
            GoogleAnalytics::trackEvent(GAEventCategory::Crystal, GAEventAction::Gacha, GAEventLabel::OneGacha, 0);
            break;
        case ConstEnum::GachaMode::One:
            GoogleAnalytics::trackEvent(GAEventCategory::Crystal, GAEventAction::Gacha, GAEventLabel::OneGacha, 0);
            user->useCrystal(Const::PRICE_GACHA_ONE, true);
            break;
        case ConstEnum::GachaMode::Ticket:
            GoogleAnalytics::trackEvent(GAEventCategory::Crystal, GAEventAction::Gacha, GAEventLabel::TicketGacha, 0);
            user->useGachaTicket(ConstEnum::GachaTicketType::Normal, 1);
            break;
        case ConstEnum::GachaMode::RareTicket:
        case ConstEnum::GachaMode::RareTicketFirst:
            GoogleAnalytics::trackEvent(GAEventCategory::Crystal, GAEventAction::Gacha, GAEventLabel::RareTicketGacha,
                                        0);
            user->useGachaTicket(ConstEnum::GachaTicketType::Rare, 1);
            break;
        default:
            GoogleAnalytics::trackEvent(GAEventCategory::Crystal, GAEventAction::Gacha, GAEventLabel::TenGacha, 0);
            user->useCrystal(Const::PRICE_GACHA_TEN, true);
            break;
    }

    // Committed before the scene is built, so the result no longer depends on the animation being
    // shown.
    batch.commit();

    // The lists run in parallel: duplicates[i] tells whether ids[i] was already owned.
    pf::Scene* next = Navigator::toGachaDraw(ids, duplicates);
    if (next == nullptr) {
        // Granted and paid all the same; only the staging is lost.
        gachaDrawing = false;
        return;
    }
    UtilTransition::fade(next, 0.5f);
}
