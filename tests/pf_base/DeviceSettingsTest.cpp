// The settings the device hands the game: its own (the environment here), values handed
// in that win until reset, and empty values that count as none.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/DeviceSettings.h"

namespace {

constexpr const char* kName = "ARDELANE_TEST_DEVICE_SETTING";

class DeviceSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv(kName);
        pf::resetDeviceSettings();
    }
};

TEST_F(DeviceSettingsTest, HandedInValuesHideTheDevicesUntilReset) {
    EXPECT_EQ(pf::deviceSetting(kName), std::nullopt);
    ::setenv(kName, "", 1);
    EXPECT_EQ(pf::deviceSetting(kName), std::nullopt) << "an empty value is none";
    ::setenv(kName, "from-device", 1);
    EXPECT_EQ(pf::deviceSetting(kName), "from-device");

    pf::setDeviceSetting(kName, "handed-in");
    EXPECT_EQ(pf::deviceSetting(kName), "handed-in");
    EXPECT_EQ(pf::deviceSetting("ARDELANE_TEST_OTHER_SETTING"), std::nullopt);
    pf::setDeviceSetting(kName, "");
    EXPECT_EQ(pf::deviceSetting(kName), std::nullopt) << "an empty value handed in hides the device's";

    pf::resetDeviceSettings();
    EXPECT_EQ(pf::deviceSetting(kName), "from-device");
}

}  // namespace
