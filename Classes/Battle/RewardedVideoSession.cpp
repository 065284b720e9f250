/*
 * Plays one rewarded video and makes sure it comes to an end, whether or not the ad network
 * reports back. start() connects the network's reports and arms a timer, which shown() and a
 * return to the foreground set anew with their own waits. A report, the timer or a missing ad
 * object all lead to close(), which answers the owner and removes the node. The `finished` flag is
 * shared by all these paths and turns away whatever comes after the first ending.
 */
#include "Battle/RewardedVideoSession.h"

#include "Core/Const.h"
#include "SDK/AdsManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "scene/NodeBound.h"

namespace {
const char* const kWatchdog = "video_watchdog";
void releaseAds() {
    if (SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeAdmob)) {
        ads->setMovieShowdedCallback({});
        ads->setMovieClosedCallback({});
    }
}
}  // namespace

float RewardedVideoSession::afterForegroundSeconds = 5.f;
float RewardedVideoSession::afterShownSeconds = 60.f;
float RewardedVideoSession::neverShownSeconds = 10.f;

RewardedVideoSession* RewardedVideoSession::create(std::function<void()> shownFn, std::function<void(bool)> closedFn) {
    return pf::createObject<RewardedVideoSession>(std::move(shownFn), std::move(closedFn));
}

bool RewardedVideoSession::init(std::function<void()> shownFn, std::function<void(bool)> closedFn) {
    if (!pf::Node::init()) return false;
    onShown = std::move(shownFn);
    onClosed = std::move(closedFn);
    return true;
}

void RewardedVideoSession::onEnter() {
    pf::Node::onEnter();
    pf::Stage::instance().events().on(
        ConstNotification::WILL_ENTER_FOREGROUND,
        [this] {
            if (!finished) watch(afterForegroundSeconds);
        },
        this);
}

// A screen that leaves while the video runs takes its session along; the owner is gone too.
void RewardedVideoSession::onExit() {
    finished = true;
    pf::Node::onExit();
}

void RewardedVideoSession::start() {
    SDK::Ads* ads = SDK::AdsManager::getInstance()->getAds(SDK::kAdTypeAdmob);
    if (ads == nullptr) {
        close(false);
        return;
    }
    // The ad object outlives the session: its reports reach the session only while it is on
    // screen.
    ads->setMovieShowdedCallback(pf::whileOnStage(this, [this] {
        if (!finished) shown();
    }));
    ads->setMovieClosedCallback(pf::whileOnStage(this, [this](bool rewarded) {
        if (!finished) close(rewarded);
    }));
    // Armed before the video is requested, so a report that arrives during that call can already
    // replace or cancel the timer.
    watch(neverShownSeconds);
    ads->showMovieReward();
}

void RewardedVideoSession::shown() {
    wasShown = true;
    watch(afterShownSeconds);
    if (onShown) onShown();
}

void RewardedVideoSession::watch(float seconds) {
    // One key means one timer: a new wait replaces the old one. A video shown 4 s after start() is
    // given up at 64 s, not at 10.
    unschedule(kWatchdog);
    scheduleOnce(
        [this](float) {
            pf::Trace::instance().record("battle.video", "no close report: closed without reward");
            close(false);
        },
        seconds, kWatchdog);
}

void RewardedVideoSession::close(bool rewarded) {
    if (finished) return;
    // Set before the owner is called, so a close() made from within its answer returns at once.
    finished = true;
    unschedule(kWatchdog);
    releaseAds();
    // The owner's answer may remove the session's screen: keep the session until it returns.
    retain();
    std::function<void(bool)> fn = onClosed;
    if (fn) fn(rewarded);
    removeFromParent();
    release();
}

RewardedVideoSession::~RewardedVideoSession() = default;
