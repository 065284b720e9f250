// The garden's daily services: the roulette angel and its dialog, the mission badge of the
// footer, and the menu with its pages and the gift-code box.
#include <string>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilDate.h"
#include "Core/UtilTransition.h"
#include "Framework/FooterNode.h"
#include "Framework/NodeText.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenScene.h"
#include "Garden/HelpScene.h"
#include "Garden/MenuModalLayer.h"
#include "Garden/SpinModalLayer.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "SDK/NativeLauncher.h"
#include "app/Stage.h"
#include "events/Events.h"

namespace {

// Also shown when the roulette dialog or the modal container is missing, not only when no video is
// ready.
const char* const kNoVideo =
    "神様申し訳ございません\n動画の準備ができておりません...\nもう少々お待ちいただけますでしょうか？";

}  // namespace

// ---- Roulette ----

void EdenScene::onSpin() {
    EdenSceneDataManager* eden = EdenSceneDataManager::getInstance();
    // Has to run before canPlayRoulette, in the same order as redrawSpinTime, so that the tap and
    // the display judge by the same state.
    SpinModalLayer::settleTurnedBackClock();
    if (!eden->canPlayRoulette()) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    // No network ad object counts as no video; a roulette without rows cannot open either.
    SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeAdmob);
    // The dialog is made only when a video is ready, so the single null test below covers a
    // missing ad object, a missing video and a failed creation.
    SpinModalLayer* dialog = ads != nullptr && ads->isMovieAvailable() ? SpinModalLayer::create() : nullptr;
    pf::Node* container = getModalContainer();
    if (dialog == nullptr || container == nullptr) {
        if (SimpleModalLayer* sorry = SimpleModalLayer::create(kNoVideo)) {
            sorry->setName("no_video_modal");
            addChild(sorry, kZModal);
            sorry->show();
        }
        return;
    }
    // Reached only when the roulette really opens; the apology above leaves the status alone.
    setStatus(kStatusSpin);
    // The play time is saved before the redraw, which reads it back to replace the balloon with
    // the countdown.
    dialog->setDidRulette([this, eden]() {
        MissionTableDataManager::getInstance()->incrementRouletteCount();
        eden->saveLastPlayRouletteTime();
        redrawSpinTime();
    });
    // Takes the close button away once the spin has started, so the dialog cannot be closed with
    // it midway.
    dialog->setOnStartSpin([this]() {
        if (btnClose != nullptr) btnClose->setVisible(false);
    });
    dialog->setOnHide([this]() { setStatus(kStatusIdle); });
    // This tag is what onTapGacha looks for, so the gacha menu stays shut while the roulette is
    // open.
    dialog->setTag(kTagModal);
    container->addChild(dialog);
    dialog->show();
}

// Switches the angel between the balloon, when the roulette can be played, and the remaining time,
// when it cannot. Either child may be missing without stopping the other.
void EdenScene::redrawSpinTime() {
    if (spin == nullptr) return;
    EdenSceneDataManager* eden = EdenSceneDataManager::getInstance();
    SpinModalLayer::settleTurnedBackClock();
    pf::Node* balloon = spin->childByName("fukidashi");
    pf::Node* wait = spin->childByName("wait");
    if (eden->canPlayRoulette()) {
        // Once each time the roulette becomes playable while the garden is on screen.
        if (status != kStatusNone && balloon != nullptr && !balloon->isVisible())
            GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::Roulette, GAEventLabel::CanWatchMovie,
                                        0);
        // Must stay after the event above, which takes a hidden balloon as the sign that the
        // roulette has just become playable. Once it is visible, later redraws do not count again.
        if (balloon != nullptr) balloon->setVisible(true);
        if (wait != nullptr) wait->setVisible(false);
        return;
    }
    // Hiding the balloon also makes the next change to playable count as a new one.
    if (balloon != nullptr) balloon->setVisible(false);
    if (wait == nullptr) return;
    wait->setVisible(true);
    setNodeText(wait->childByName("time"), UtilDate::getRestTimeStringUseColon(eden->getRestPlayRouletteTime()));
}

// ---- Mission badge ----

void EdenScene::setupBatch() {
    pf::Stage::instance().events().on(
        MissionNotification::DidChangeComplate, [this]() { showBatchFooterRightIfNeed(); }, this);
    // The event reports only later changes, so the badge is set once here for missions already
    // complete.
    showBatchFooterRightIfNeed();
}

// Shows the badge as soon as one completed mission is found; hiding it is reached only after the
// whole table has been searched without a match.
void EdenScene::showBatchFooterRightIfNeed() {
    if (footer == nullptr) return;
    // Completed missions of earlier days wait to be claimed too.
    for (const MissionTableData& m : MissionTableDataManager::getInstance()->getDatas()) {
        if (m.isComplate()) {
            footer->showBatchRight(false);
            return;
        }
    }
    footer->hideBatchRight();
}

// ---- Menu ----

void EdenScene::onClickMenu(pf::Node* sender) {
    (void)sender;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    pf::Node* container = getModalContainer();
    // Made only when there is a container to hold it, so one null test covers both.
    MenuModalLayer* menu = container != nullptr ? MenuModalLayer::create() : nullptr;
    if (menu == nullptr) return;
    setStatus(kStatusMenu);
    // Builds a handler for a menu page from a member function pointer. The handler finds the menu
    // through its sender, sets the page status and then shows the page; a sender that is not the
    // menu does nothing.
    auto page = [this](void (MenuModalLayer::*show)()) {
        return [this, show](pf::RefCounted* sender) {
            auto* m = dynamic_cast<MenuModalLayer*>(sender);
            if (m == nullptr) return;
            setStatus(kStatusMenuPage);
            (m->*show)();
        };
    };
    menu->setOnClickSetting(page(&MenuModalLayer::showSetting));
    menu->setOnClickSerialCode(page(&MenuModalLayer::showSerialCode));
    menu->setOnClickHelpEden([this](pf::RefCounted*) { showHelpEdenModalLayer(); });
    menu->setOnClickHelp([](pf::RefCounted*) {
        if (pf::Scene* help = HelpScene::createScene()) UtilTransition::pushFade(help, 0.5f);
    });
    menu->setOnClickRule([](pf::RefCounted*) { NativeLauncher::launchBrowser(Const::RULE_URL.c_str()); });
    menu->setOnSendSerialCode([this](pf::RefCounted*, const std::string& text) { sendSerialCode(text); });
    // Takes page by copy, since the local is gone by the time the row is tapped.
    menu->setOnClickPush([this, page](pf::RefCounted* sender) {
        // Until the question was answered the row asks it; the menu stays as it is.
        if (UserDataManager::getInstance()->needShowPush()) {
            showPushModalLayer();
            return;
        }
        // Builds the page handler and calls it at once with the same sender, so this row then
        // behaves like the others.
        page (&MenuModalLayer::showPush)(sender);
    });
    menu->setOnClickStorySkip(page(&MenuModalLayer::showStorySkip));
    menu->setTag(kTagModal);
    container->addChild(menu);
    menu->show();
}

// The code is redeemed before the message is made, so a message that fails to appear does not undo
// what was granted.
void EdenScene::sendSerialCode(const std::string& text) {
    const MenuModalLayer::SerialResult result = MenuModalLayer::redeemSerialCode(text);
    SimpleModalLayer* message = SimpleModalLayer::create(result.message);
    if (message == nullptr) return;
    message->setName("serial_result_modal");
    if (result.granted) {
        // A granted code closes the whole menu; a refusal leaves the page for another try.
        message->setOnClick([this]() {
            emptyModalContainer();
            setStatus(kStatusIdle);
        });
    }
    addChild(message, kZModal);
    message->show();
}
