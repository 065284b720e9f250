#pragma once
// The house ads: an interstitial only, over the Java class HouseAd.

#include "SDK/Ads.h"

namespace SDK {

class HouseAd final : public Ads {
public:
    // unitId is the house-ad endpoint URL; the next argument is the access
    // key (a missing one counts as "").
    void initInterstitial(const char* unitId, ...) override;
    void showInterstitial() override;
    void cancelInterstitial() override;
};

}  // namespace SDK
