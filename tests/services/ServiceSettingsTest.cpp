// The services take their settings from the device (pf::deviceSetting) over the build's
// defaults, and a setter of the runner or a test wins over both.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SDK/ServiceSettings.h"
#include "base/DeviceSettings.h"

namespace {

class ServiceSettingsTest : public ::testing::Test {
protected:
    // Other tests of this program set settings too; each case starts from the defaults.
    void SetUp() override {
        pf::resetDeviceSettings();
        ServiceSettings::resetToDefaults();
    }
    // Cleared again so that a device or setter value left by a case does not reach tests that run
    // later in the same process.
    void TearDown() override {
        pf::resetDeviceSettings();
        ServiceSettings::resetToDefaults();
    }
};

TEST_F(ServiceSettingsTest, EachSettingComesFromTheDeviceOverItsDefault) {
    struct Case {
        const char* name;
        std::function<std::string()> get;
        std::string builtIn;
    };
    const Case cases[] = {
        {"ARDELANE_AD_BANNER_UNIT", ServiceSettings::bannerUnitId, "ca-app-pub-0000000000000000/1000000001"},
        {"ARDELANE_AD_INTERSTITIAL_UNIT", ServiceSettings::interstitialUnitId,
         "ca-app-pub-0000000000000000/1000000002"},
        {"ARDELANE_AD_RECTANGLE_UNIT", ServiceSettings::rectangleUnitId, "ca-app-pub-0000000000000000/1000000003"},
        {"ARDELANE_AD_MOVIE_UNIT", ServiceSettings::movieRewardUnitId, "ca-app-pub-0000000000000000/1000000004"},
        {"ARDELANE_HOUSE_AD_URL", ServiceSettings::houseAdEndpoint, "https://house-ad.ardelane.example/api/index/"},
        {"ARDELANE_ANALYTICS_ID", ServiceSettings::analyticsTrackingId, "UA-00000000-1"},
        {"ARDELANE_CLOCK_URL", ServiceSettings::clockPageUrl, "https://example.com/"},
        {"ARDELANE_STORE_PUBLIC_KEY", ServiceSettings::storePublicKey, ""},
    };
    for (const Case& c : cases) {
        // An empty device value counts as not set, so the getter falls back to the built-in value.
        pf::setDeviceSetting(c.name, "");
        EXPECT_EQ(c.get(), c.builtIn) << c.name;
        // The value carries the setting's own name, so a getter that read another row's setting
        // would return a different text and fail. Reading again after the change also shows that
        // the first answer was not kept.
        pf::setDeviceSetting(c.name, std::string("device ") + c.name);
        EXPECT_EQ(c.get(), std::string("device ") + c.name) << c.name;
    }
    // The host list is split at commas and empty entries are dropped: "a.example,,b.example" gives
    // two hosts, not three with an empty one between.
    pf::setDeviceSetting("ARDELANE_BROWSER_HOSTS", "a.example,,b.example");
    EXPECT_EQ(ServiceSettings::browserAllowedHosts(), (std::vector<std::string>{"a.example", "b.example"}));
}

TEST_F(ServiceSettingsTest, ASetterWinsOverTheDeviceUntilReset) {
    pf::setDeviceSetting("ARDELANE_CLOCK_URL", "https://device.example/");
    ServiceSettings::setClockPageUrl("http://127.0.0.1:9/clock");
    EXPECT_EQ(ServiceSettings::clockPageUrl(), "http://127.0.0.1:9/clock");
    ServiceSettings::resetToDefaults();
    EXPECT_EQ(ServiceSettings::clockPageUrl(), "https://device.example/");
}

}  // namespace
