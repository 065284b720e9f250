#pragma once
// The network ads: every operation forwards to a static method of the Java
// class AdMob; the rewarded-video events come back through three natives.

#include "SDK/Ads.h"

namespace SDK {

class Admob final : public Ads {
public:
    void initBanner(const char* unitId, ...) override;
    void showBanner() override;
    void hideBanner() override;
    void setBannerTop() override;
    void setBannerBottom() override;
    void initInterstitial(const char* unitId, ...) override;
    void showInterstitial() override;
    void initRectangle(const char* unitId, ...) override;
    void showRectangle() override;
    void hideRectangle() override;
    void setRectangleBottomMargin(float margin) override;
    void initMovieReward(const char* unitId, ...) override;
    void loadMovieReward() override;
    void showMovieReward() override;
    bool isMovieAvailable() override;

    // From the Java side, on its thread: both only post work to the main thread.
    void OnMovieRewardShowed();
    void OnMovieRewardClosed();
};

// The natives of the Java class AdMob as plain entry functions, callable from
// any thread once the ads are set up (they act on the network-ad object).
void nativeSetRewarded(bool rewarded);
void nativeOnMovieRewardShowed();
void nativeOnMovieRewardClosed();
// Registers the three with the bridge; AdsManager::init does this.
void registerAdNatives();

}  // namespace SDK
