// Settings with defaults and the version gate.

#include <gtest/gtest.h>

#include "Manager/ConfigDataManager.h"
#include "TableFixture.h"

namespace {

class ConfigTest : public tables_test::TableTest {
protected:
    ConfigDataManager* config() { return ConfigDataManager::getInstance(); }
};

// One set of settings and the answer expected for it: 0 when an update is forced, 1 when a newer
// version exists but is not forced, 2 when there is nothing to do.
struct GateCase {
    const char* released;  // nullptr: no row
    const char* app;
    const char* force;  // row value as JSON, nullptr: no row
    const char* url;
    int expected;
};

TEST_F(ConfigTest, VersionGate) {
    // An update needs both a higher released version and a non-empty app_url; force only chooses
    // between 0 and 1. Parts compare as numbers, so 1.10.0 is above 1.9.9, a missing part counts
    // as 0, so 1.2 equals 1.2.0, and 1.0b ranks no higher than 1.0.
    const GateCase cases[] = {
        {"1.2.0", "1.1.9", "1", "https://store/app", 0},
        {"1.2.0", "1.1.9", "0", "https://store/app", 1},
        {"1.2.0", "1.1.9", nullptr, "https://store/app", 1},
        {"1.2.0", "1.1.9", "\"1\"", "https://store/app", 1},  // a text is no integer: default 0
        {"1.2", "1.2.0", "1", "https://store/app", 2},
        {"1.10.0", "1.9.9", "0", "https://store/app", 1},
        {"1.0.0", "1.3", "1", "https://store/app", 2},
        {"9.0.0", "1.0.0", "1", "", 2},
        {"9.0.0", "1.0.0", "1", nullptr, 2},
        {nullptr, "1.0.0", "1", "https://store/app", 2},  // default released version 1.0.0
        {nullptr, "0.9", "1", "https://store/app", 0},
        {"1.0b", "1.0", "1", "https://store/app", 2},
        {"99999999999999999999.0", "1.0", "1", "https://store/app", 0},  // saturates, never overflows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.released ? c.released : "-") + " vs " + c.app);
        std::string rows;
        auto add = [&](const std::string& row) { rows += (rows.empty() ? "" : ",") + row; };
        if (c.released) add(std::string(R"({"type":"release_version_android","value":")") + c.released + "\"}");
        // The force value goes in without added quotes, so that a case can supply the number 1 or
        // the text "1". The version and the url are always written as text.
        if (c.force) add(std::string(R"({"type":"force_update_android","value":)") + c.force + "}");
        if (c.url) add(std::string(R"({"type":"app_url","value":")") + c.url + "\"}");
        // The same file is rewritten for each case, so the gate has to notice the new content on
        // every round.
        writeCacheRows("figcon", rows);
        EXPECT_EQ(config()->needVersionUp(c.app), c.expected);
    }
}

TEST_F(ConfigTest, SettingsFallBackToTheirDefaults) {
    // No file at all.
    EXPECT_FLOAT_EQ(config()->getRouletteTime(), 300.f);
    EXPECT_FLOAT_EQ(config()->getBoostTime(), 1800.f);
    EXPECT_FLOAT_EQ(config()->getWaitingPresentBoxTime(), 420.f);
    EXPECT_EQ(config()->getAppUrl(), "");

    // Apart from the usable rows this holds a key in other case, a duplicate, values of the wrong
    // type and a row whose type is a number. None of them may spoil the rows around it.
    writeCacheRows("figcon", R"({"type":"Boost_Time","value":5},
                                {"type":"boost_time","value":60},
                                {"type":"boost_time","value":70},
                                {"type":"roulette_time","value":"soon"},
                                {"type":"waiting_present_box_time","value":12.5},
                                {"type":7,"value":1},
                                {"type":"app_url","value":3})");
    EXPECT_FLOAT_EQ(config()->getBoostTime(), 60.f);      // case-sensitive, first row wins
    EXPECT_FLOAT_EQ(config()->getRouletteTime(), 300.f);  // wrong type: default
    EXPECT_FLOAT_EQ(config()->getWaitingPresentBoxTime(), 12.5f);
    EXPECT_EQ(config()->getAppUrl(), "");
    // The fallback -1 differs from the stored 60, so this shows that the row was found.
    EXPECT_EQ(config()->getInt("boost_time", -1), 60);
    EXPECT_EQ(config()->getString("missing", "dflt"), "dflt");
}

TEST(ConfigSplitTest, SplitAndCompare) {
    using V = std::vector<std::string>;
    // An empty part between two separators is kept, but a trailing separator adds none. That is
    // why "." gives one empty part and the empty text gives no parts at all.
    EXPECT_EQ(ConfigDataManager::splitString("1..2.", '.'), (V{"1", "", "2"}));
    EXPECT_EQ(ConfigDataManager::splitString("", '.'), V{});
    EXPECT_EQ(ConfigDataManager::splitString(".", '.'), (V{""}));
    // The result is the sign of first minus second. The shorter name is filled up with zeros, so
    // 1.2 equals 1.2.0 while 1.0 is below 1.0.1.
    EXPECT_EQ(ConfigDataManager::compareVersionName("1.2", "1.2.0", '.'), 0);
    EXPECT_EQ(ConfigDataManager::compareVersionName("1.10", "1.9", '.'), 1);
    EXPECT_EQ(ConfigDataManager::compareVersionName("1.0", "1.0.1", '.'), -1);
}

}  // namespace
