#pragma once
// Owns the two ad objects (network ads and house ads) and hands them out by
// kind. Created on first use, filled once at launch.

#include <map>

#include "SDK/Ads.h"
#include "Template/TemplateSingleton.h"

namespace SDK {

class AdsManager : public Singleton<AdsManager> {
public:
    ~AdsManager() override;
    // Creates and sets up both ad objects; a second call does nothing.
    void init();
    // Null before init or for a kind not registered; never creates an entry.
    Ads* getAds(kAdType type) const;
    // Tests: drops both objects so that init runs again. Nothing may still be
    // posted for them.
    void clear();

private:
    friend class Singleton<AdsManager>;
    AdsManager() = default;
    std::map<kAdType, Ads*> _ads;
};

}  // namespace SDK
