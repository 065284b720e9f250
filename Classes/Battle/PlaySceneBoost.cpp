// What pays beside the fight: the attack boost bought with a rewarded video, the coins banked
// while the player was away with the pulsing coin button that collects them, and the angel's
// present box offering coins for a video.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Battle/PlayScene.h"
#include "Battle/PlaySceneMotion.h"
#include "Battle/PresentBoxNode.h"
#include "Battle/RewardedVideoSession.h"
#include "Core/Const.h"
#include "Core/ConstEnum.h"
#include "Core/ConstError.h"
#include "Core/SoundManager.h"
#include "Core/UtilDate.h"
#include "Core/UtilNumber.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/Geometry.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "time/Clock.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
using play_motion::pulse;

// Offers rewards outside the fight and keeps their buttons in step with the stored state. The
// boost and the present box share one path: a dialog asks, startVideo plays the video through a
// session, and its callback grants the reward only when the result is true. Idle coins need no
// video: executeLastPlay fills a bank held by PlaySceneDataManager and onClickCoin empties it into
// the player's purse. The god level's coin cap limits both the bank and that purse.
constexpr int kZDialog = 5;
const char* const kSheet = "images/play/deck_bar.plist";
const char* const kNoVideoText =
    "神様申し訳ございません\n動画の準備ができておりません...\nもう少々お待ちいただけますでしょうか？";

// Stops the endless pulse as well, so it does not go on running on a hidden button. A missing
// button is ignored.
void hideButton(pf::Node* button) {
    if (button == nullptr) return;
    button->setVisible(false);
    button->stopAllActions();
}

// A missing ad service counts as no video, so callers need only this one test.
bool videoReady() {
    SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeAdmob);
    return ads != nullptr && ads->isMovieAvailable();
}

int coinCap() {
    return GodLevelDataManager::getInstance()->getData(UserDataManager::getInstance()->getGodLevel()).maxCoin;
}

}  // namespace

void PlayScene::showBtnCoin() {
    pulse(btnCoin);
}
void PlayScene::hideBtnCoin() {
    hideButton(btnCoin);
}

void PlayScene::stopBoost() {
    PlaySceneDataManager::getInstance()->stopBoost();
}

// Changes only the look; starting and stopping the boost itself is done apart from this. It may be
// called again in the same state, since the pulse and the old flash are cleared first.
void PlayScene::changeBtnBoostImage(bool on) {
    auto* button = dynamic_cast<pf::ui::Button*>(btnBoost);
    if (button == nullptr) return;
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    // The sheet must be loaded before the button pictures and the flash can be found by frame
    // name.
    if (!frames.hasSheet(kSheet)) frames.addSheet(kSheet);
    button->stopAllActions();
    if (button->childByName("flash") != nullptr) button->removeChildByName("flash", true);
    if (on) {
        button->setNormalImage("play_btn_boost_on.png", pf::ImageSource::Frame);
        // The flash is the lit picture laid over itself with additive blending; its opacity swings
        // between 100 and 200 in a one-second cycle, so the button seems to glow.
        if (pf::Sprite* flash = pf::Sprite::createFromFrame("play_btn_boost_on.png")) {
            flash->setName("flash");
            flash->setPosition(pf::Point(button->contentSize().width / 2.f, button->contentSize().height / 2.f));
            flash->setOpacity(100);
            flash->setBlend(pf::Blend::Additive);
            flash->setColor(pf::Rgb(255, 255, 255));
            button->addChild(flash);
            flash->runAction(pf::RepeatForever::create(
                pf::Sequence::create({pf::FadeTo::create(0.5f, 200), pf::FadeTo::create(0.5f, 100)})));
        }
        if (boostText != nullptr) boostText->setVisible(true);
    } else {
        button->setNormalImage("play_btn_boost_off.png", pf::ImageSource::Frame);
        if (boostText != nullptr) boostText->setVisible(false);
        // A disabled button gets the unlit picture but no pulse, which would invite a tap.
        if (button->isEnabled()) pulse(button);
    }
}

void PlayScene::drawBoostTime() {
    // The cast yields null for a missing or different node, so the call does nothing then.
    if (auto* text = dynamic_cast<pf::ui::Text*>(boostText))
        text->setString(UtilDate::getRestTimeStringUseColon(PlaySceneDataManager::getInstance()->getRestBoostSecond()));
}

void PlayScene::showBoostFinish() {
    pf::SpriteFrames& frames = pf::SpriteFrames::instance();
    if (!frames.hasSheet(kSheet)) frames.addSheet(kSheet);
    pf::Sprite* banner = pf::Sprite::createFromFrame("play_boost_finish.png");
    if (banner == nullptr) return;
    const pf::Size visible = pf::Stage::instance().visibleSize();
    banner->setPosition(pf::Stage::instance().visibleOrigin() + pf::Point(visible.width / 2.f, visible.height / 2.f));
    // Starts at scale 0 so that nothing shows before the first action grows it. The banner removes
    // itself after 1.9 s in all.
    banner->setScale(0.f);
    addChild(banner, 2);
    banner->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.1f),
        pf::ScaleTo::create(0.1f, 1.0f),
        pf::Delay::create(1.5f),
        pf::ScaleTo::create(0.1f, 1.1f),
        pf::ScaleTo::create(0.1f, 0.f),
        pf::RemoveSelf::create(),
    }));
}

// A video whose session never reports (or reports twice) still closes once: the session
// guarantees it, so the battle timer never stands for good.
bool PlayScene::startVideo(const std::function<void(bool)>& onClosed) {
    RewardedVideoSession* session = RewardedVideoSession::create([this] { isVideoShowing = true; },
                                                                 [this, onClosed](bool rewarded) {
                                                                     // Cleared before onClosed runs, so the reward code
                                                                     // already sees the video as over.
                                                                     isVideoShowing = false;
                                                                     if (onClosed) onClosed(rewarded);
                                                                 });
    // On false onClosed is never called. True means only that the session was started; whether a
    // reward is due comes later through onClosed.
    if (session == nullptr) return false;
    addChild(session);
    session->start();
    return true;
}

void PlayScene::onClickBoost(pf::Node*) {
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    if (PlaySceneDataManager::getInstance()->usingBoost()) return;
    // Checked before the question is put, so the player is not asked to watch a video that cannot
    // play.
    if (!videoReady()) {
        if (SimpleModalLayer* dialog = SimpleModalLayer::create(kNoVideoText)) {
            addChild(dialog, kZDialog);
            dialog->show();
        }
        return;
    }
    SimpleConfirmModalLayer* dialog = SimpleConfirmModalLayer::create(
        "動画を見て\n攻撃力を2倍にしますか？", SimpleConfirmModalLayer::Ok, SimpleConfirmModalLayer::No);
    if (dialog == nullptr) return;
    dialog->setOnClickPositive([this] {
        hidePresentBox();
        startVideo([this](bool rewarded) {
            if (!rewarded) return;
            GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::Boost, GAEventLabel::WatchMovie, 0);
            // The order matters for the text: the image change makes it visible, startBoost sets
            // the time left, and drawBoostTime then reads that time.
            changeBtnBoostImage(true);
            PlaySceneDataManager::getInstance()->startBoost();
            MissionTableDataManager::getInstance()->incrementBoostCount();
            drawBoostTime();
        });
    });
    addChild(dialog, kZDialog);
    dialog->show();
}

// The catch-up after an absence: lives that would have come, and coins banked at the god
// level's rate (the cap in MAX_COIN_FROM_LAST_PLAY_HOUR hours). A clock turned back counts as
// no time away; the arithmetic runs in 64 bits so no absence wraps it.
void PlayScene::executeLastPlay(int emptyCells) {
    PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    const int64_t last = play->getLastPlayTime();
    // Zero means that no time was recorded, so there is no absence to pay for.
    if (last != 0) {
        const int64_t elapsed = std::max<int64_t>(0, pf::Clock::instance().wallSeconds() - last);
        // spawnInterval is counted in frames, taken here as 60 a second. With an interval of 20, a
        // minute away gives 3600 / 20 = 180 spawns, which the next step cuts to the number of
        // empty cells.
        const int64_t frames = elapsed * 60;
        int64_t spawns = spawnInterval > 0 ? frames / spawnInterval : 0;
        spawns = std::min<int64_t>(spawns, std::max(emptyCells, 0));
        for (int64_t i = 0; i < spawns; ++i) addCharaNode();

        const int64_t cap = coinCap();
        const int64_t minutes = elapsed / 60;
        // Whole minutes are compared, so coins start at six: 359 s gives 5 and pays nothing, 360 s
        // gives 6.
        if (cap > 0 && minutes > 5) {
            // The rate is whole coins per minute, rounded down before it is multiplied. For
            // example, a cap of 9600 over 8 hours gives 9600 / 480 = 20 a minute, and 90 minutes
            // bank 1800. The result never exceeds the int cap, so the narrowing casts below lose
            // nothing.
            const int64_t coins = std::min<int64_t>(cap, (cap / (Const::MAX_COIN_FROM_LAST_PLAY_HOUR * 60)) * minutes);
            play->addCoinFromLastPlayTime(static_cast<int>(coins), static_cast<int>(cap));
        }
        // Done even when the absence was too short for coins, since its spawns have been handed
        // out.
        play->resetLastPlayTime();
    }
    // Tested outside the block above because coins from an earlier absence may still be waiting in
    // the bank.
    if (play->getCoinFromLastPlayTime() < 1) {
        hideBtnCoin();
    } else {
        showBtnCoin();
    }
}

// Collecting the bank credits only what fits under the cap; the rest stays banked (the button
// stays while it holds a coin) and the dialog names what was credited.
void PlayScene::onClickCoin(pf::Node*) {
    UserDataManager* user = UserDataManager::getInstance();
    PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    const int cap = coinCap();
    const int held = user->getHasCoin();
    // A full purse leaves the bank untouched. Past this point cap - held is at least 1.
    if (held >= cap) {
        showError(ConstError::MAX_COIN);
        return;
    }
    SoundManager::getInstance()->playSoundEffect("coin.mp3");
    const int bank = play->getCoinFromLastPlayTime();
    // With a cap of 1000, 900 held and 250 banked, 100 are credited and 150 go back to the bank.
    const int credited = std::min(bank, cap - held);
    user->addCoin(credited, true);
    // The bank is emptied first and the remainder put back after; the other way round the
    // remainder would be wiped.
    play->resetCoinFromLastPlayTime();
    if (bank - credited > 0) play->addCoinFromLastPlayTime(bank - credited, cap);
    char text[128];
    std::snprintf(text, sizeof text, "%d%s手に入れました", credited, Const::COIN.c_str());
    if (SimpleModalLayer* dialog = SimpleModalLayer::create(text)) {
        addChild(dialog, kZDialog);
        dialog->show();
    }
    if (play->getCoinFromLastPlayTime() < 1) hideBtnCoin();
}

int PlayScene::presentBoxCoins() const {
    const int base = static_cast<int>(static_cast<float>(enemyData.dropCoin) * Const::PRESENT_BOX_COIN_RATE);
    const int kind = static_cast<int>(ConstEnum::GodAbilityType::GetCoinUp);
    const int level = GodDataManager::getInstance()->getAbilityLevel(ConstEnum::GodAbilityType::GetCoinUp);
    const float v = GodAbilityTableDataManager::getInstance()->getData(kind).getValue(level);
    return static_cast<int>(static_cast<float>(base) * (v + 1.0f));
}

void PlayScene::showPresentBox() {
    pf::Node* container = childByName("present_box_container");
    // The box appears only when a video could be shown, and no second one is added while the first
    // is still in the container.
    if (container == nullptr || !videoReady() || container->childByName("present_box") != nullptr) return;
    GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::AppearAngel, GAEventLabel::CanWatchMovie, 0);
    PlaySceneDataManager::getInstance()->saveLastShowPresentBoxTime();
    PresentBoxNode* box = PresentBoxNode::create();
    if (box == nullptr) return;
    const pf::Size visible = pf::Stage::instance().visibleSize();
    box->setPosition(
        pf::Point(visible.width / 2.f - box->contentSize().width, visible.height + box->contentSize().height));
    // The guard above and hidePresentBox both find the box by this name, so the three must agree.
    box->setName("present_box");
    container->addChild(box);
    box->setOnClick([this] { onTapPresentBox(); });
    box->show();
}

void PlayScene::onTapPresentBox() {
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    // Fixed at the tap and carried through dialog and video, so the sum paid is the sum named even
    // if the enemy has changed meanwhile.
    const int coins = presentBoxCoins();
    char text[160];
    std::snprintf(text, sizeof text, "動画を見て\n%sソウル\n取得しますか？",
                  UtilNumber::stringWithDigit(coins).c_str());
    SimpleConfirmModalLayer* dialog =
        SimpleConfirmModalLayer::create(text, SimpleConfirmModalLayer::Ok, SimpleConfirmModalLayer::No);
    if (dialog == nullptr) return;
    dialog->setOnClickPositive([this, coins] {
        startVideo([this, coins](bool rewarded) {
            // The box goes whether or not the video earned the reward; only the coins depend on
            // the result.
            hidePresentBox();
            if (!rewarded) return;
            SoundManager::getInstance()->playSoundEffect("coin.mp3");
            GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::AppearAngel, GAEventLabel::WatchMovie,
                                        0);
            if (!UserDataManager::getInstance()->addCoin(coins, true)) showError(ConstError::MAX_COIN);
        });
    });
    addChild(dialog, kZDialog);
    dialog->show();
}

// Does nothing when no box is present, so callers need not check first.
void PlayScene::hidePresentBox() {
    pf::Node* container = childByName("present_box_container");
    auto* box = dynamic_cast<PresentBoxNode*>(container != nullptr ? container->childByName("present_box") : nullptr);
    if (box == nullptr) return;
    // Clicks are turned off before the box is told to hide, so a late tap cannot open the offer
    // again.
    box->setEnableClick(false);
    box->hide();
}
