/*
 * Pins the analytics vocabulary and its number formatting, then checks that the tracking calls
 * hand their arguments to Java as given. The vocabulary tests need no fixture because they compare
 * plain texts, while the last test uses the services fixture for its record of Java calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "SDK/GoogleAnalytics.h"
#include "ServicesTest.h"

TEST(AnalyticsVocabulary, HasItsFourListsWithDistinctTexts) {
    struct List {
        const char* name;
        const std::vector<std::string>& texts;
        size_t count;
    };
    const List lists[] = {{"GAScreen", GAScreen::all(), 20},
                          {"GAEventCategory", GAEventCategory::all(), 13},
                          {"GAEventAction", GAEventAction::all(), 27},
                          {"GAEventLabel", GAEventLabel::all(), 13}};
    // The set drops duplicates, so its size matches the count only when all texts in that list
    // differ. Texts may repeat across lists, as "-" does for an action and a label. Adding an
    // entry means raising its count here.
    for (const List& l : lists) {
        EXPECT_EQ(l.texts.size(), l.count) << l.name;
        EXPECT_EQ(std::set<std::string>(l.texts.begin(), l.texts.end()).size(), l.count) << l.name;
    }
    // Two different characters: a screen name and an action.
    EXPECT_EQ(GAScreen::StageSelect, "石板");
    EXPECT_EQ(GAEventAction::StageSelect, "石版");
    EXPECT_EQ(GAEventCategory::Eden, "エデンの園");
    EXPECT_EQ(GAEventAction::Purchase, "課金購入");
    EXPECT_EQ(GAEventLabel::None, "-");
    EXPECT_EQ(GAEventAction::None, "-");
}

TEST(AnalyticsVocabulary, FormatsNumbersIntoActionsAndLabels) {
    // getTsumi has a text of its own for 8 and otherwise puts the number in front of a fixed
    // ending. The 0 and -1 cases show that such values are formatted as they are, not refused or
    // clamped.
    const std::pair<std::string, std::string> cases[] = {
        {GAEventAction::getTsumi(8), "悪魔戦"},      {GAEventAction::getTsumi(1), "1つ目の大罪"},
        {GAEventAction::getTsumi(3), "3つ目の大罪"}, {GAEventAction::getTsumi(0), "0つ目の大罪"},
        {GAEventLabel::getLevel(25), "Lv25"},        {GAEventLabel::getLevel(-1), "Lv-1"},
        {GAEventLabel::getEnemyCount(10), "10体目"}, {GAEventLabel::getReincarnation(2), "2回転生"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

class AnalyticsTest : public ServicesTest {};

TEST_F(AnalyticsTest, CallsReachTheJavaSideUnchanged) {
    GoogleAnalytics::setup("UA-1");
    GoogleAnalytics::trackView(GAScreen::Title);
    GoogleAnalytics::trackEvent(GAEventCategory::Eden, GAEventAction::Purchase, "初心者パック", -3);
    auto calls = android().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name(), "GoogleAnalytics.setup");
    EXPECT_EQ(calls[1].args[0].s, "タイトル");
    EXPECT_EQ(calls[2].sig, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
    EXPECT_EQ(calls[2].args[0].s, "エデンの園");
    EXPECT_EQ(calls[2].args[1].s, "課金購入");
    EXPECT_EQ(calls[2].args[2].s, "初心者パック");
    EXPECT_EQ(calls[2].args[3].i, -3);
    pf::jni::unregisterClass("GoogleAnalytics");
    GoogleAnalytics::trackView(GAScreen::Eden);  // a no-op without the Java class
    EXPECT_EQ(android().calls().size(), 3u);
}
