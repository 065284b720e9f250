/*
 * Builds the network and house ad objects from the service settings, keeps them in a map by kind
 * and deletes them on clear or destruction. Callers get bare pointers that they must not delete
 * and that end with clear.
 */
#include "SDK/AdsManager.h"

#include "SDK/Admob.h"
#include "SDK/HouseAd.h"
#include "SDK/ServiceSettings.h"

namespace SDK {

AdsManager::~AdsManager() {
    clear();
}

void AdsManager::clear() {
    // Deleting through Ads* is correct because its destructor is virtual.
    for (auto& entry : _ads) delete entry.second;
    _ads.clear();
}

void AdsManager::init() {
    if (!_ads.empty()) return;  // the ad objects live for the process; never replace them

    auto* admob = new Admob();
    // Named locals keep the characters behind c_str() alive during the init calls below.
    const std::string banner = ServiceSettings::bannerUnitId();
    const std::string interstitial = ServiceSettings::interstitialUnitId();
    const std::string rectangle = ServiceSettings::rectangleUnitId();
    const std::string movie = ServiceSettings::movieRewardUnitId();
    admob->initBanner(banner.c_str(), nullptr);
    admob->initInterstitial(interstitial.c_str(), nullptr);
    admob->initRectangle(rectangle.c_str(), nullptr);
    admob->initMovieReward(movie.c_str(), nullptr);
    admob->setBannerBottom();
    _ads[kAdTypeAdmob] = admob;
    // Banner and rectangle start hidden, until a later show call.
    _ads[kAdTypeAdmob]->hideBanner();
    _ads[kAdTypeAdmob]->hideRectangle();

    auto* house = new HouseAd();
    const std::string endpoint = ServiceSettings::houseAdEndpoint();
    const std::string key = ServiceSettings::houseAdAccessKey();
    house->initInterstitial(endpoint.c_str(), key.c_str(), nullptr);
    _ads[kAdTypeHouseAd] = house;

    // The Java side may report videos only once the network-ad object exists.
    registerAdNatives();
}

Ads* AdsManager::getAds(kAdType type) const {
    auto it = _ads.find(type);
    return it == _ads.end() ? nullptr : it->second;
}

}  // namespace SDK
