/*
 * Supplies the fallback behaviour of an ad kind: show, hide and position calls just record state,
 * and the other display and loading calls do nothing. An override that does not call these
 * versions leaves the recorded state as it was.
 */
#include "SDK/Ads.h"

namespace SDK {

void Ads::initBanner(const char*, ...) {}
void Ads::showBanner() {
    _bannerShown = true;
}
void Ads::hideBanner() {
    _bannerShown = false;
}
void Ads::setBannerTop() {
    _bannerPosition = 1;
}
void Ads::setBannerBottom() {
    _bannerPosition = 2;
}
void Ads::initInterstitial(const char*, ...) {}
void Ads::showInterstitial() {}
void Ads::cancelInterstitial() {}
void Ads::initRectangle(const char*, ...) {}
void Ads::showRectangle() {
    _rectangleShown = true;
}
void Ads::hideRectangle() {
    _rectangleShown = false;
}
void Ads::setRectangleBottomMargin(float) {}
void Ads::initMovieReward(const char*, ...) {}
void Ads::loadMovieReward() {}
void Ads::showMovieReward() {}
bool Ads::isMovieAvailable() {
    return false;
}
// Replaces the callback set before; an empty function removes it.
void Ads::setMovieClosedCallback(std::function<void(bool)> callback) {
    _movieClosedCallback = std::move(callback);
}
void Ads::setMovieShowdedCallback(std::function<void()> callback) {
    _movieShowedCallback = std::move(callback);
}
bool Ads::getIsReward() {
    return _isReward.load();
}
void Ads::setRewarded(bool rewarded) {
    // Overwrites whatever an earlier video left, so false also withdraws a reward not yet
    // consumed.
    _isReward.store(rewarded);
}

}  // namespace SDK
