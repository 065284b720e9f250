#pragma once
// The ad interface: banner, interstitial, rectangle and rewarded video, each
// operation with a harmless default so a kind of ad object may leave out what
// its network does not offer.

#include <atomic>
#include <functional>

namespace SDK {

enum kAdType {
    kAdTypeAdmob = 0,
    kAdTypeHouseAd = 1,
};

class Ads {
public:
    Ads() = default;
    virtual ~Ads() = default;
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    // The init operations take further texts after the first; callers end the
    // list with a null pointer.
    virtual void initBanner(const char* unitId, ...);
    virtual void showBanner();
    virtual void hideBanner();
    virtual void setBannerTop();
    virtual void setBannerBottom();
    virtual void initInterstitial(const char* unitId, ...);
    virtual void showInterstitial();
    virtual void cancelInterstitial();
    virtual void initRectangle(const char* unitId, ...);
    virtual void showRectangle();
    virtual void hideRectangle();
    virtual void setRectangleBottomMargin(float margin);
    virtual void initMovieReward(const char* unitId, ...);
    virtual void loadMovieReward();
    virtual void showMovieReward();
    virtual bool isMovieAvailable();
    virtual void setMovieClosedCallback(std::function<void(bool)> callback);
    virtual void setMovieShowdedCallback(std::function<void()> callback);
    virtual bool getIsReward();
    // Called by the Java side on its own thread, hence atomic.
    virtual void setRewarded(bool rewarded);

    bool isBannerShown() const { return _bannerShown; }
    bool isRectangleShown() const { return _rectangleShown; }
    int getBannerPosition() const { return _bannerPosition; }  // 0 unset, 1 top, 2 bottom

protected:
    bool _bannerShown = false;
    bool _rectangleShown = false;
    int _bannerPosition = 0;
    // Set and called on the main thread only.
    std::function<void(bool)> _movieClosedCallback;
    std::function<void()> _movieShowedCallback;
    std::atomic<bool> _isReward{false};
};

}  // namespace SDK
