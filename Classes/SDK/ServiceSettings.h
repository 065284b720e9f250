#pragma once
// The device services' settings: the ad units, the house-ad endpoint and access
// key, the browser's allowed hosts, the clock page and the store's public key.
// Each starts at its build default, may be overridden by the device's setting
// named beside it (pf::deviceSetting) and by a setter (tests, the runner).

#include <string>
#include <vector>

namespace ServiceSettings {

std::string bannerUnitId();        // ARDELANE_AD_BANNER_UNIT
std::string interstitialUnitId();  // ARDELANE_AD_INTERSTITIAL_UNIT
std::string rectangleUnitId();     // ARDELANE_AD_RECTANGLE_UNIT
std::string movieRewardUnitId();   // ARDELANE_AD_MOVIE_UNIT
std::string houseAdEndpoint();     // ARDELANE_HOUSE_AD_URL
// Secret: hand it to the house-ad client only; never log it.
std::string houseAdAccessKey();     // ARDELANE_HOUSE_AD_KEY
std::string analyticsTrackingId();  // ARDELANE_ANALYTICS_ID
// Hosts the browser bridge may open (a host also allows its subdomains).
std::vector<std::string> browserAllowedHosts();  // ARDELANE_BROWSER_HOSTS, comma separated
// Must answer 200 itself: the HTTP client follows no redirects.
std::string clockPageUrl();  // ARDELANE_CLOCK_URL
// Base64 DER public key that store receipts are signed with; "" unless set
// (then every purchase is refused).
std::string storePublicKey();  // ARDELANE_STORE_PUBLIC_KEY

void setHouseAdAccessKey(const std::string& key);
void setBrowserAllowedHosts(const std::vector<std::string>& hosts);
void setClockPageUrl(const std::string& url);
void setStorePublicKey(const std::string& key);
void resetToDefaults();  // forgets the setters (the device settings still apply)

}  // namespace ServiceSettings
