#include <gtest/gtest.h>

#include "Manager/GodDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/PushData.h"
#include "SDK/PushManager.h"
#include "ServicesTest.h"
#include "files/Files.h"

namespace {

using T = PushManager::PushType;

PushManager* push() {
    return Singleton<PushManager>::getInstance();
}

// The fields of PushData that the tests compare. The defaulted == makes whole vectors comparable,
// so a wrong order fails as well as a wrong value.
struct Entry {
    T type;
    int delay;
    std::string text;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> entries(const std::vector<PushData>& list) {
    std::vector<Entry> out;
    for (const PushData& d : list) out.push_back({d.type, d.delay, d.text});
    return out;
}

// Delays are in seconds: 86400 is one day, and the others are 3, 5, 7, 14 and 30 days. All have
// type None, so no switch governs them.
const std::vector<Entry>& reminders() {
    static const std::vector<Entry> r = {
        {T::None, 86400, "ミラクナ❓"},
        {T::None, 259200, "神様、お仕事ですよ！アプリを起動して下さい"},
        {T::None, 432000, "神様、生命がソウルが溜まりまくってます"},
        {T::None, 604800, "神様、生命が暴走してます"},
        {T::None, 1209600, "神様....もう起動してはくれないのですか・・・"},
        {T::None, 2592000, "もう知らないんだから！"},
    };
    return r;
}

// Taken by value, so the caller's braces build the vector that is extended and returned.
std::vector<Entry> withReminders(std::vector<Entry> typed) {
    typed.insert(typed.end(), reminders().begin(), reminders().end());
    return typed;
}

// Kinds 0 and 9 lie just outside the eight real kinds and must give empty strings.
TEST(PushTexts, TitlesAndTextsOfEveryKind) {
    struct Case {
        int kind;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {0, "", ""},
        {1, "リンゴが溜まった時", "知恵の樹にリンゴができてますよ"},
        {2, "ソウルが溜まった時", "ソウルが溜まりに溜まっております"},
        {3, "生命レベルアップの完了", "生命のレベルアップが完了したようです"},
        {4, "覚醒マシーンの工事完了", "覚醒マシーンの工事が完了しました"},
        {5, "知恵の樹の工事完了", "知恵の樹の工事が完了しました"},
        {6, "食料庫の工事完了", "食料庫の工事が完了しました"},
        {7, "ルーレットができる時", "ルーレットが回せるようになりました"},
        {8, "攻撃2倍ブースト終了時", "攻撃力二倍ブーストが止まりました"},
        {9, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PushManager::getTitle(static_cast<T>(c.kind)), c.title) << c.kind;
        EXPECT_EQ(PushManager::getPushText(static_cast<T>(c.kind)), c.text) << c.kind;
    }
    // An entry built from a kind looks up its own text; one built from a text gets the kind None.
    EXPECT_EQ(PushData(T::Coin, 5).text, "ソウルが溜まりに溜まっております");
    EXPECT_EQ(PushData("x", 5).type, T::None);
}

class PushManagerTest : public ServicesTest {
protected:
    // Kinds 1 to 8 each have a switch. With all of them off the reminders still remain.
    static void allOff() {
        for (int k = 1; k <= 8; ++k) push()->setEnable(static_cast<T>(k), false);
    }
};

TEST_F(PushManagerTest, SwitchesDefaultByKindAndSurviveARestart) {
    // On a fresh store kinds 1 to 6 are on, while Roulette (7) and BoostEnd (8) are off.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(push()->getEnable(static_cast<T>(k)), k <= 6) << k;
    push()->setEnable(T::Roulette, true);
    push()->setEnable(T::Apple, false);
    pf::KeyValueStore::instance().reopen();
    EXPECT_TRUE(push()->getEnable(T::Roulette));
    EXPECT_FALSE(push()->getEnable(T::Apple));
    // Reads the store directly: the key is push_enable_ plus the number of the kind. Changing this
    // format would orphan switches already saved.
    EXPECT_TRUE(pf::KeyValueStore::instance().getBool("push_enable_7"));
}

TEST_F(PushManagerTest, ScheduleFollowsTimersSwitchesAndConstructions) {
    PushTimers none;
    PushTimers mixed;
    mixed.coinMax = 1000;
    mixed.appleMax = 900;
    mixed.charaLevelUps = {120, 300};
    mixed.roulette = 50;  // off by default
    mixed.boost = 60;     // off by default
    PushTimers building = mixed;
    building.farmConstruction = 400;
    building.trainerConstruction = 700;
    building.fridgeConstruction = 800;
    PushTimers finished = mixed;  // constructions done but not collected
    finished.farmConstruction = -1;
    finished.trainerConstruction = -1;

    EXPECT_EQ(entries(push()->buildPushDatas(none)), reminders());
    EXPECT_EQ(entries(push()->buildPushDatas(mixed)),
              withReminders({{T::Coin, 1000, "ソウルが溜まりに溜まっております"},
                             {T::Apple, 900, "知恵の樹にリンゴができてますよ"},
                             {T::CharaLevelUp, 120, "生命のレベルアップが完了したようです"},
                             {T::CharaLevelUp, 300, "生命のレベルアップが完了したようです"}}));
    EXPECT_EQ(entries(push()->buildPushDatas(finished)), entries(push()->buildPushDatas(mixed)));

    // Every entry, typed or fixed, takes the next id.
    PushManager::handOver(push()->buildPushDatas(mixed));
    const auto handed = android().notifications();
    ASSERT_EQ(handed.size(), 10u);
    for (size_t i = 0; i < handed.size(); ++i) EXPECT_EQ(handed[i].id, static_cast<int>(i + 1));
    EXPECT_EQ(handed[3].delay, 300);
    EXPECT_EQ(handed[4].text, "ミラクナ❓");
    EXPECT_EQ(handed[9].delay, 2592000);
    EXPECT_EQ(entries(push()->buildPushDatas(building)),
              withReminders({{T::Coin, 1000, "ソウルが溜まりに溜まっております"},
                             {T::FarmConstruction, 400, "知恵の樹の工事が完了しました"},
                             {T::FridgeConstruction, 800, "食料庫の工事が完了しました"},
                             {T::TrainerConstruction, 700, "覚醒マシーンの工事が完了しました"}}));

    // A running construction suppresses its facility's timers even when its
    // own kind is switched off.
    push()->setEnable(T::FarmConstruction, false);
    push()->setEnable(T::TrainerConstruction, false);
    push()->setEnable(T::Roulette, true);
    push()->setEnable(T::BoostEnd, true);
    EXPECT_EQ(entries(push()->buildPushDatas(building)),
              withReminders({{T::Coin, 1000, "ソウルが溜まりに溜まっております"},
                             {T::FridgeConstruction, 800, "食料庫の工事が完了しました"},
                             {T::Roulette, 50, "ルーレットが回せるようになりました"},
                             {T::BoostEnd, 60, "攻撃力二倍ブーストが止まりました"}}));

    allOff();
    EXPECT_EQ(entries(push()->buildPushDatas(building)), reminders());
}

// The real player state: nothing before set-up or while the tutorial runs;
// afterwards the typed entries of the fresh garden, then the reminders, with
// running ids.
TEST_F(PushManagerTest, HandOverNeedsASetUpPlayerPastTheTutorial) {
    forgetPlayer();
    push()->prepareSchedule();
    push()->handOverSchedule();
    EXPECT_TRUE(android().notifications().empty());

    // Route 15 still counts as tutorial, 16 as past it, so this player is set up but gets nothing
    // yet.
    auto* user = setUpPlayer(15);
    ASSERT_TRUE(user->isSetup());
    push()->prepareSchedule();
    push()->handOverSchedule();
    EXPECT_TRUE(android().notifications().empty());

    Singleton<TutorialManager>::getInstance()->setCurrentRoute(16);
    // With every kind off the result is exactly the reminders, whatever the garden holds.
    allOff();
    push()->prepareSchedule();
    push()->handOverSchedule();
    auto n = android().notifications();
    ASSERT_EQ(n.size(), 6u);
    for (size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i].id, static_cast<int>(i + 1));
        EXPECT_EQ(n[i].delay, reminders()[i].delay);
        EXPECT_EQ(n[i].text, reminders()[i].text);
    }

    // With the switches on, the typed entries come first and the reminders
    // take the ids after them.
    for (int k = 1; k <= 8; ++k) push()->setEnable(static_cast<T>(k), k <= 6);
    // Computed before the hand-over from the same player state, to serve as the reference.
    const auto expected = push()->getPushDatas();
    ASSERT_GT(expected.size(), 6u);
    // Returning to the foreground cancels the notifications of the first hand-over; otherwise they
    // would still be there beside the new ones.
    android().enterForeground();
    push()->prepareSchedule();
    push()->handOverSchedule();
    n = android().notifications();
    ASSERT_EQ(n.size(), expected.size());
    for (size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i].id, static_cast<int>(i + 1));
        EXPECT_EQ(n[i].text, expected[i].text);
        EXPECT_GT(n[i].delay, 0);
    }
    EXPECT_EQ(n[n.size() - 6].text, "ミラクナ❓");
    // The user data is a singleton that outlives the test, so its set-up is undone here.
    user->resetData_debug();
}

}  // namespace
