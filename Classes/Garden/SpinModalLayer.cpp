/*
 * Runs the roulette as a state machine that moves from Appearing to Done. The pop-in of show()
 * ends in Ready, a rewarded video leads to didWatchMovie(), which draws the row and fixes the stop
 * angle, and onClick() then starts and stops the wheel. From there update() turns and brakes the
 * wheel until showGetItem() grants the prize and opens the result. The player's timing therefore
 * never changes the prize. The methods check the state or the closing flag before acting, so taps
 * and reports that come at the wrong moment are dropped.
 */
#include "Garden/SpinModalLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Core/SoundManager.h"
#include "Core/UtilColor.h"
#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/RouletteInfoModalLayer.h"
#include "Manager/BounusData.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/RouletteTableDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "base/Trace.h"
#include "scene/NodeBound.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"

namespace {

const char* const kCsb = "nodes/SpinNode.csb";
const char* const kTick = "roulette.mp3";

// The clockwise distance from r to the target, in 0 .. 360.
double distanceTo(double target, double r) {
    // Measured only in the turning direction: target 20 with r 350 gives -330 and so 30, while
    // target 350 with r 20 gives 330.
    double d = target - r;
    if (d < 0) d = 360.0 - std::fabs(d);
    return d;
}

pf::ui::Button* buttonNamed(pf::Node* parent, const char* name) {
    return parent ? dynamic_cast<pf::ui::Button*>(parent->childByName(name)) : nullptr;
}

}  // namespace

SpinModalLayer::~SpinModalLayer() {
    // Harmless after onExit(), since videoHeld is already false by then.
    releaseVideo();
    SoundManager::getInstance()->unloadSoundEffect(kTick);
}

std::vector<RouletteTableData> SpinModalLayer::rowsForPlayer() {
    UserDataManager* user = UserDataManager::getInstance();
    RouletteTableDataManager* table = RouletteTableDataManager::getInstance();
    const int level = user->getRouletteLevel();
    std::vector<RouletteTableData> found = table->getDatas(level);
    // Level 1 is saved only once its rows are known to exist; with an empty table the player keeps
    // the old level.
    if (found.empty() && level != 1) {
        pf::warn("roulette_rows", "roulette level " + std::to_string(level) + " has no rows; back to level 1");
        found = table->getDatas(1);
        if (!found.empty()) user->setRouletteLevel(1);
    }
    if (found.size() > static_cast<size_t>(kSlotCount)) {
        pf::warn("roulette_rows", "roulette level has " + std::to_string(found.size()) + " rows; the wheel shows 8");
        // Dropping rows also moves their share of the draw: the eighth row becomes the last one
        // and takes whatever the first seven leave.
        found.erase(found.begin() + kSlotCount, found.end());
    }
    return found;
}

// With rates 30, 50 and 20, p = 29 draws row 0, p = 30 draws row 1 (30 <= 30 < 80) and p = 80 or
// 100 draws row 2. The last row's own rate is not read, so rates that add up to less than 100
// still give a row. Only an empty list gives -1.
int SpinModalLayer::chooseRow(const std::vector<RouletteTableData>& rows, int p) {
    int s = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + 1 == rows.size()) return static_cast<int>(i);
        const float fp = static_cast<float>(p);
        if (static_cast<float>(s) <= fp && fp < rows[i].rate + static_cast<float>(s)) return static_cast<int>(i);
        // The sum loses its fraction at each step: after a first rate of 12.5 it is 12, and a
        // second 12.5 ends at 24.5.
        s = static_cast<int>(static_cast<float>(s) + rows[i].rate);
    }
    return -1;
}

// Slots are 45 degrees wide, so a jitter of up to 20 stays within the 22.5 degrees on either side
// of the slot's centre. Slot 3 with coin 1 and jitter 10 stops at 225 + 10 = 235; slot 0 with coin
// 1 and jitter 20 gives 380, brought back to 20.
float SpinModalLayer::stopAngle(int chosen, int coin, int jitter) {
    float target = 360.f - 45.f * static_cast<float>(chosen);
    target += coin == 0 ? -static_cast<float>(jitter) : static_cast<float>(jitter);
    if (target > 360.f) {
        target -= 360.f;
    } else if (target < 0.f) {
        target = 360.f - std::fabs(target);
    }
    return target;
}

void SpinModalLayer::settleTurnedBackClock() {
    EdenSceneDataManager* eden = EdenSceneDataManager::getInstance();
    if (eden->getLastPlayRouletteTime() > SaveStore::now()) eden->saveLastPlayRouletteTime();
}

bool SpinModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
    setName("spin_modal");
    SoundManager::getInstance()->preloadSoundEffect(kTick);

    // Fetched once and kept, so the icons, the draw and the payout all use the same rows even if
    // the saved level changes meanwhile.
    rows = rowsForPlayer();
    if (rows.empty()) {
        pf::warn("roulette_rows", "no roulette rows for level 1");
        return false;
    }

    spinNode = pf::SceneLoader::load(kCsb);
    if (spinNode == nullptr) return false;
    spinNode->setCascadeOpacityEnabled(true);
    spinNode->setPosition(visibleSize.width / 2, visibleSize.height / 2 + 130);
    // Starts at nothing because show() scales it up.
    spinNode->setScale(0.f);

    if (pf::Node* angel = spinNode->childByName("angel"))
        setNodeText(angel->childByName("text"), std::to_string(UserDataManager::getInstance()->getRouletteLevel()));

    btn = buttonNamed(spinNode, "btn");
    btnMovie = buttonNamed(spinNode, "btn_movie");
    btnInfo = buttonNamed(spinNode, "btn_info");
    pf::Node* container = spinNode->childByName("spin_container");
    roulette = container ? container->childByName("roulette") : nullptr;
    if (btn == nullptr || btnMovie == nullptr || btnInfo == nullptr || roulette == nullptr) {
        pf::warn("scene_file", std::string(kCsb) + ": btn, btn_movie, btn_info or spin_container/roulette missing");
        return false;
    }
    btn->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent e) {
        if (e == pf::ui::TouchEvent::Ended) onClick();
    });
    // The start button stays hidden until didWatchMovie() has drawn a prize; until then only the
    // video button is offered.
    btn->setVisible(false);
    btnMovie->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent e) {
        if (e != pf::ui::TouchEvent::Ended) return;
        SoundManager::getInstance()->playSoundEffect("click.mp3");
        watchMovie();
    });
    btnInfo->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent e) {
        if (e != pf::ui::TouchEvent::Ended) return;
        SoundManager::getInstance()->playSoundEffect("click.mp3");
        onClickInfo();
    });
    // Dimmed until the video has been watched.
    container->setColor(UtilColor::getColorForHex(0x555555));

    addChild(spinNode);
    scheduleFrameUpdate();
    return true;
}

// The state stays Appearing until the pop-in is over, so watchMovie() ignores taps during it. On
// the first visit the information dialog opens by itself half a second later, and only then does
// the roulette become Ready.
void SpinModalLayer::show() {
    spinNode->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.1f),
        pf::ScaleTo::create(0.05f, 1.0f),
        pf::Call::create([this]() {
            if (!EdenSceneDataManager::getInstance()->isFirstTimeRoulette()) {
                state = Ready;
                return;
            }
            runAction(pf::Sequence::create({
                pf::Delay::create(0.5f),
                pf::Call::create([this]() {
                    EdenSceneDataManager::getInstance()->setIsFirstTimeRoulette();
                    onClickInfo();
                    state = Ready;
                }),
            }));
        }),
    }));
}

bool SpinModalLayer::hide() {
    if (auto* info = dynamic_cast<RouletteInfoModalLayer*>(childByTag(kTagInfo))) {
        // Until the information has slid out, a close only closes it: a second quick tap
        // must not close the roulette behind it.
        if (!info->isClosing()) info->hide();
        return false;
    }
    // A repeated close answers true without starting a second pop-out or calling onHide again.
    if (closing) return true;
    closing = true;
    releaseVideo();
    std::function<void()> done = onHide;
    // Stops a pop-in that is still running, which would otherwise scale the node against the
    // pop-out.
    spinNode->stopAllActions();
    spinNode->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.05f, 1.1f),
        pf::ScaleTo::create(0.1f, 0.f),
        pf::Call::create([this, done]() {
            // The onHide handler may take the layer out of its parent, so an extra reference keeps
            // it alive until removeFromParent() has run. Nothing may touch the layer after
            // release().
            retain();
            if (done) done();
            removeFromParent(true);
            release();
        }),
    }));
    return true;
}

void SpinModalLayer::onExit() {
    releaseVideo();
    BaseModalLayer::onExit();
}

void SpinModalLayer::releaseVideo() {
    // The ad object is shared, so its callbacks are cleared only while this dialog's own are set.
    if (!videoHeld) return;
    videoHeld = false;
    if (SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeAdmob)) {
        ads->setMovieClosedCallback(nullptr);
        ads->setMovieShowdedCallback(nullptr);
    }
}

void SpinModalLayer::watchMovie() {
    if (state != Ready || closing) return;
    SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeAdmob);
    if (ads == nullptr) return;
    state = Watching;
    videoHeld = true;
    // A close report after the dialog left (it clears the callbacks, and the guard drops a
    // report already on its way) pays nothing.
    ads->setMovieClosedCallback(pf::whileOnStage(this, [this](bool rewarded) {
        // Reset first, so that a later releaseVideo() leaves the ad object alone.
        videoHeld = false;
        if (!rewarded) return;
        GoogleAnalytics::trackEvent(GAEventCategory::Movie, GAEventAction::Roulette, GAEventLabel::WatchMovie, 0);
        didWatchMovie();
    }));
    ads->setMovieShowdedCallback([]() {});
    ads->showMovieReward();
}

void SpinModalLayer::didWatchMovie() {
    // A second report finds the state at Drawn and cannot draw another prize.
    if (state != Watching || closing) return;
    state = Drawn;
    btnMovie->setVisible(false);
    btn->setVisible(true);
    if (pf::Node* container = spinNode->childByName("spin_container"))
        container->setColor(UtilColor::getColorForHex(0xFFFFFF));
    if (pf::Node* desc = spinNode->childByName("desc")) desc->setVisible(false);

    const int p = UtilNumber::getRandomInteger(0, 100);
    for (size_t i = 0; i < rows.size(); ++i) {
        pf::Node* item = roulette->childByName("item_" + std::to_string(i));
        // A slot missing from the scene file only goes without its picture; its row can still be
        // drawn.
        if (item == nullptr) continue;
        const RouletteTableData& row = rows[i];
        if (auto* icon = dynamic_cast<pf::Sprite*>(item->childByName("icon")))
            icon->setFrame("spin_icon_" + std::to_string(static_cast<int>(row.type)) + ".png");
        setNodeText(item->childByName("text"),
                    row.type == ConstEnum::BounusItemType::None ? std::string() : std::to_string(row.value));
    }
    // The row and the angle are settled together here, and brake() and showGetItem() only carry
    // them out.
    chosen = chooseRow(rows, p);
    const int coin = UtilNumber::getRandomInteger(0, 1);
    const int jitter = UtilNumber::getRandomInteger(0, 20);
    targetAngle = stopAngle(chosen, coin, jitter);
}

void SpinModalLayer::onClick() {
    if (state == Drawn) {
        SoundManager::getInstance()->playSoundEffect("click.mp3");
        state = Turning;
        // The same button serves for start and stop. It gets its stop label while hidden, and
        // turn() shows it again.
        setNodeText(btn->childByName("text"), "ストップ");
        btn->setVisible(false);
        btnInfo->setVisible(false);
        // Called through a copy, so a handler that replaces onStartSpin does not destroy the
        // function being run.
        std::function<void()> fn = onStartSpin;
        if (fn) fn();
    } else if (state == Stoppable) {
        SoundManager::getInstance()->playSoundEffect("click.mp3");
        state = Stopping;
        btn->setVisible(false);
    }
}

// The elapsed time is ignored: the wheel moves a fixed angle per frame, so its speed follows the
// frame rate.
void SpinModalLayer::update(float) {
    if (state == Turning || state == Stoppable || state == Stopping) {
        turn();
    } else if (state == Braking) {
        brake();
    }
}

void SpinModalLayer::turn() {
    // Steps of 5 from a multiple of 5 keep the angle exact, which the tick test on multiples of 20
    // relies on.
    float r = roulette->rotation() + 5.f;
    if (r >= 360.f) r = 0.f;
    roulette->setRotation(r);
    if (std::fmod(r, 20.f) == 0.f) SoundManager::getInstance()->playSoundEffect(kTick);
    if (state == Turning) {
        // The stop button appears at the first angle past 90, which is 95 for a wheel that started
        // at 0.
        if (r > 90.f) {
            btn->setVisible(true);
            state = Stoppable;
        }
    } else if (state == Stopping) {
        // Braking waits until more than half a turn is left, so it begins at full speed. With
        // target 235 and a stop at 100, only 135 degrees remain; the wheel runs on to 240, where
        // 355 remain.
        if (distanceTo(targetAngle, r) > 180.0) state = Braking;
    }
}

void SpinModalLayer::brake() {
    double r = roulette->rotation();
    const double d = distanceTo(targetAngle, r);
    // The step shrinks with the distance and would never quite reach the target, so the last
    // degree is closed by setting the angle outright.
    if (d < 1.0) {
        state = Done;
        roulette->setRotation(targetAngle);
        showGetItem();
        return;
    }
    // Full steps of 5 while 180 degrees or more remain, then in proportion: 2.5 at 90 and 1 at 36.
    // A step is at most a 36th of the distance, so it cannot overshoot.
    const double step = std::min(5.0 * d / 180.0, 5.0);
    if (step == 5.0 && std::fmod(r, 20.0) == 0.0) SoundManager::getInstance()->playSoundEffect(kTick);
    r += step;
    if (r > 360.0) r = 0.0;
    roulette->setRotation(static_cast<float>(r));
}

void SpinModalLayer::showGetItem() {
    SoundManager::getInstance()->playSoundEffect("coin.mp3");
    if (chosen < 0 || chosen >= static_cast<int>(rows.size())) return;
    const RouletteTableData row = rows[static_cast<size_t>(chosen)];
    const int kind = static_cast<int>(row.type);

    std::string message;
    if (row.type == ConstEnum::BounusItemType::None) {
        message =
            "おめでとうございます！\n\nルーレットのレベルが上がりました！\n次回からはもっと良いアイテムが当たりますよ！";
    } else {
        message = "おめでとうございます！\n\n" + BounusData::itemName(row.type) + " " +
                  UtilNumber::stringWithDigit(row.value) + "\n\nをゲットしました！";
        // A next level below the row's own means the levels start over, which the text tells the
        // player.
        if (row.nextLevel < row.rouletteLevel) message += "\n\n※レベル上限に達したため\n次回はレベル1からとなります";
    }

    UserDataManager* user = UserDataManager::getInstance();
    // Level and prize are granted before the result dialog opens, so they do not depend on the
    // player closing it.
    user->setRouletteLevel(row.nextLevel);
    if (kind >= 1 && kind <= 8) {
        user->addBonus(row.type, row.value);
    } else if (kind != 0) {
        pf::warn("roulette_rows", "roulette row of unknown kind " + std::to_string(kind) + " grants nothing");
    }
    std::function<void()> fn = didRulette;
    if (fn) fn();

    SimpleModalLayer* result = SimpleModalLayer::create(message);
    // Without a result dialog there is no tap to close the roulette, so it closes itself.
    if (result == nullptr) {
        hide();
        return;
    }
    result->setName("result_modal");
    result->setOnClick([this]() { hide(); });
    addChild(result);
    result->show();
}

void SpinModalLayer::onClickInfo() {
    // The tag allows one information dialog at a time and is how hide() finds it.
    if (childByTag(kTagInfo) != nullptr) return;
    RouletteInfoModalLayer* info = RouletteInfoModalLayer::create();
    if (info == nullptr) return;
    info->setTag(kTagInfo);
    addChild(info);
    info->show();
}
