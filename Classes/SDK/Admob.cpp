/*
 * Passes ad operations to the Java class by method name and signature, and brings its
 * rewarded-video events back to the stored callbacks. An event arrives through a registered
 * native, which looks up the network-ad object; that object posts the callback to the main thread.
 * The reward flag links the two directions: showing a video lowers it, the Java side sets it, and
 * the close event consumes it.
 */
#include "SDK/Admob.h"

#include "SDK/AdsManager.h"
#include "SDK/JniBridge.h"
#include "android/Jni.h"
#include "sched/MainThread.h"

namespace SDK {

namespace {
constexpr const char* kClass = "AdMob";
// JNI signature of a method that takes one Java String and returns nothing.
constexpr const char* kText = "(Ljava/lang/String;)V";

void call(const char* method) {
    JniBridge::callVoid(kClass, method, "()V");
}
void callText(const char* method, const char* text) {
    JniBridge::callVoid(kClass, method, kText, {text});
}
}  // namespace

// The texts after unitId are not read; the same holds for the other init operations here.
void Admob::initBanner(const char* unitId, ...) {
    callText("initBanner", unitId);
}
void Admob::showBanner() {
    call("showBanner");
}
void Admob::hideBanner() {
    call("hideBanner");
}
void Admob::setBannerTop() {
    call("setBannerTop");
}
void Admob::setBannerBottom() {
    call("setBannerBottom");
}
void Admob::initInterstitial(const char* unitId, ...) {
    callText("initInterstitial", unitId);
}
void Admob::showInterstitial() {
    call("showInterstitial");
}
void Admob::initRectangle(const char* unitId, ...) {
    callText("initRectangle", unitId);
}
void Admob::showRectangle() {
    call("showRectangle");
}
void Admob::hideRectangle() {
    call("hideRectangle");
}
void Admob::setRectangleBottomMargin(float margin) {
    JniBridge::callVoid(kClass, "setRectangleBottomMargin", "(F)V", {margin});
}
void Admob::initMovieReward(const char* unitId, ...) {
    callText("initMovieReward", unitId);
}
void Admob::loadMovieReward() {
    call("loadMovieReward");
}

void Admob::showMovieReward() {
    // A new video earns nothing until the Java side says so: a stale "true"
    // from an earlier video must not pay for this one.
    _isReward.store(false);
    call("showMovieReward");
}

bool Admob::isMovieAvailable() {
    return JniBridge::callBool(kClass, "isMovieAvailable", "()Z");
}

void Admob::OnMovieRewardShowed() {
    // The posted work holds a bare this, so the object must still exist when the main thread runs
    // it.
    pf::MainThread::post([this] {
        if (_movieShowedCallback) {
            auto cb = std::move(_movieShowedCallback);
            // A moved-from std::function has an unspecified state, so only this assignment makes
            // the next null test reliable.
            _movieShowedCallback = nullptr;
            cb();
        }
    });
}

void Admob::OnMovieRewardClosed() {
    // Capture and clear in one step, so a second close (or a close after an
    // unreported video) cannot pay again.
    const bool rewarded = _isReward.exchange(false);
    // The result travels by value: a new showMovieReward may lower the flag before this work runs,
    // yet this close still reports its own video.
    pf::MainThread::post([this, rewarded] {
        if (_movieClosedCallback) {
            // Cleared before the call: the callback may set the next one.
            auto cb = std::move(_movieClosedCallback);
            _movieClosedCallback = nullptr;
            cb(rewarded);
        }
    });
}

namespace {
Admob* networkAds() {
    // Gives null before AdsManager::init has stored the object, and the event is then dropped.
    return dynamic_cast<Admob*>(Singleton<AdsManager>::getInstance()->getAds(kAdTypeAdmob));
}
}  // namespace

void nativeSetRewarded(bool rewarded) {
    // Stored at once on the calling thread, not posted, so a close reported next already sees the
    // value.
    if (Ads* ads = Singleton<AdsManager>::getInstance()->getAds(kAdTypeAdmob)) ads->setRewarded(rewarded);
}

void nativeOnMovieRewardShowed() {
    if (Admob* ads = networkAds()) ads->OnMovieRewardShowed();
}

void nativeOnMovieRewardClosed() {
    if (Admob* ads = networkAds()) ads->OnMovieRewardClosed();
}

void registerAdNatives() {
    // Z is a JNI boolean, so the single argument is read from a[0].z.
    pf::jni::registerNative(kClass, "setRewarded", "(Z)V",
                            [](const std::vector<pf::jni::JavaValue>& a) { nativeSetRewarded(a[0].z); });
    pf::jni::registerNative(kClass, "OnMovieRewardShowed", "()V",
                            [](const std::vector<pf::jni::JavaValue>&) { nativeOnMovieRewardShowed(); });
    pf::jni::registerNative(kClass, "OnMovieRewardClosed", "()V",
                            [](const std::vector<pf::jni::JavaValue>&) { nativeOnMovieRewardClosed(); });
}

}  // namespace SDK
