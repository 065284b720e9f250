/*
 * Resolves a setting afresh at each call: a value stored by a setter wins, then the device's
 * setting, then the built-in text passed as fallback. Just four settings have a setter slot; the
 * ad units, the house-ad endpoint and the analytics id go straight to the device lookup. The slots
 * live in one shared record behind a mutex, and getters hand out copies made under that lock.
 */
#include "SDK/ServiceSettings.h"

#include <mutex>
#include <optional>

#include "base/DeviceSettings.h"

namespace ServiceSettings {

namespace {

// An empty optional means no setter has spoken. A setter given "" or an empty list still counts as
// an override and hides the device's setting.
struct Overrides {
    std::mutex mutex;
    std::optional<std::string> houseKey, clockUrl, storeKey;
    std::optional<std::vector<std::string>> hosts;
};

// Created at first use and never deleted, so a call during program exit still finds a live mutex.
Overrides& overrides() {
    static Overrides* o = new Overrides();
    return *o;
}

std::string fromDevice(const char* name, const char* fallback) {
    return pf::deviceSetting(name).value_or(fallback);
}

// The member pointer selects the slot. The lock ends with the inner block, so the device lookup
// runs without holding it.
std::string pick(std::optional<std::string> Overrides::*field, const char* env, const char* fallback) {
    {
        auto& o = overrides();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.*field) return *(o.*field);
    }
    return fromDevice(env, fallback);
}

}  // namespace

std::string bannerUnitId() {
    return fromDevice("ARDELANE_AD_BANNER_UNIT", "ca-app-pub-0000000000000000/1000000001");
}
std::string interstitialUnitId() {
    return fromDevice("ARDELANE_AD_INTERSTITIAL_UNIT", "ca-app-pub-0000000000000000/1000000002");
}
std::string rectangleUnitId() {
    return fromDevice("ARDELANE_AD_RECTANGLE_UNIT", "ca-app-pub-0000000000000000/1000000003");
}
std::string movieRewardUnitId() {
    return fromDevice("ARDELANE_AD_MOVIE_UNIT", "ca-app-pub-0000000000000000/1000000004");
}
std::string houseAdEndpoint() {
    return fromDevice("ARDELANE_HOUSE_AD_URL", "https://house-ad.ardelane.example/api/index/");
}

std::string houseAdAccessKey() {
    return pick(&Overrides::houseKey, "ARDELANE_HOUSE_AD_KEY", "h7Qm2Xv9Lk4Rt8Wz3Np6Bs1Dc5Fg0Jy7");
}

std::string analyticsTrackingId() {
    return fromDevice("ARDELANE_ANALYTICS_ID", "UA-00000000-1");
}

std::vector<std::string> browserAllowedHosts() {
    {
        auto& o = overrides();
        std::lock_guard<std::mutex> lock(o.mutex);
        if (o.hosts) return *o.hosts;
    }
    std::string list = fromDevice("ARDELANE_BROWSER_HOSTS", "play.google.com,ardelane.example");
    std::vector<std::string> out;
    size_t start = 0;
    // For "a,b" (size 3) the hosts are cut at 1 and 3, then start becomes 4 and the loop ends.
    // Empty pieces are dropped, so "a,,b" also gives two hosts; spaces are kept as part of a host.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string host = list.substr(start, comma - start);
        if (!host.empty()) out.push_back(host);
        start = comma + 1;
    }
    return out;
}

std::string clockPageUrl() {
    return pick(&Overrides::clockUrl, "ARDELANE_CLOCK_URL", "https://example.com/");
}

// No built-in key: a build that sets none refuses every purchase rather than
// trusting receipts anyone could sign.
std::string storePublicKey() {
    return pick(&Overrides::storeKey, "ARDELANE_STORE_PUBLIC_KEY", "");
}

void setHouseAdAccessKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().houseKey = key;
}

void setBrowserAllowedHosts(const std::vector<std::string>& hosts) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().hosts = hosts;
}

void setClockPageUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().clockUrl = url;
}

void setStorePublicKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(overrides().mutex);
    overrides().storeKey = key;
}

void resetToDefaults() {
    auto& o = overrides();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.houseKey.reset();
    o.clockUrl.reset();
    o.storeKey.reset();
    o.hosts.reset();
}

}  // namespace ServiceSettings
