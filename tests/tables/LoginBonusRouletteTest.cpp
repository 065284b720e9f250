#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Manager/BounusData.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/RouletteTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "TablesFixture.h"
#include "testing/Hooks.h"

namespace {

using tables_fixture::localTime;

class LoginBonusTest : public tables_fixture::TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        writeTable("dtbl", R"({"day":1,"icon":1,"item_id":1,"value":500},
                             {"day":2,"icon":2,"item_id":2,"value":3},
                             {"day":3,"icon":3,"item_id":4,"value":2})");
    }
    static const LoginBonusTableDataManager& bonus() { return *LoginBonusTableDataManager::getInstance(); }
    // The daily check as the screen base runs it; answers the day paid, 0 for none.
    static int claimIfDue() {
        if (!bonus().isLoginBonus()) {
            return 0;
        }
        const int day = bonus().getNextLoginBonusDay();
        bonus().onGetLoginBonus();
        return day;
    }
};

TEST_F(LoginBonusTest, OneClaimPerLocalDateAcrossMidnightMonthAndYearEnds) {
    struct Step {
        int64_t now;
        int paid;
    };
    const std::vector<Step> steps = {
        {localTime(2026, 12, 30, 23, 0), 1}, {localTime(2026, 12, 30, 23, 59), 0},
        {localTime(2026, 12, 31, 0, 0), 2},                                     // midnight
        {localTime(2026, 12, 31, 18, 0), 0}, {localTime(2027, 1, 1, 0, 1), 3},  // year end
        {localTime(2027, 1, 31, 23, 0), 1},  // days without a claim neither advance nor reset
        {localTime(2027, 2, 1, 0, 0), 2},    // month end
        {localTime(2027, 1, 20, 12, 0), 0},  // the clock turned back
        {localTime(2027, 2, 1, 8, 59), 0},   // 23:59 UTC the day before, still the 1st here
    };
    for (const Step& s : steps) {
        setNow(s.now);
        EXPECT_EQ(claimIfDue(), s.paid) << s.now;
    }
    EXPECT_TRUE(pf::KeyValueStore::instance().getBool("login_127-1-1"));
    EXPECT_EQ(bonus().getCurrentLoginBonusDay(), 2);
}

TEST_F(LoginBonusTest, FreshInstallAndRows) {
    EXPECT_TRUE(bonus().isLoginBonus());
    EXPECT_EQ(bonus().getNextLoginBonusDay(), 1);
    EXPECT_EQ(bonus().getMaxLoginBonusDay(), 3);
    const LoginBonusTableData d2 = bonus().getData(2);
    EXPECT_EQ(d2.item, ConstEnum::BounusItemType::Diamond);
    EXPECT_EQ(d2.value, 3);
    const LoginBonusTableData none = bonus().getData(9);
    EXPECT_EQ(none.day, 0);
    EXPECT_EQ(none.item, ConstEnum::BounusItemType::Coin);
    EXPECT_EQ(none.value, 0);
    pf::KeyValueStore::instance().setInt("login_bonus_day", 3);
    EXPECT_EQ(bonus().getNextLoginBonusDay(), 1);
    pf::KeyValueStore::instance().setInt("login_bonus_day", 2147483647);
    EXPECT_EQ(bonus().getNextLoginBonusDay(), 1);
}

TEST_F(LoginBonusTest, EmptyTableGrantsNothingAndRecordsNoClaim) {
    writeTable("dtbl", "");
    EXPECT_EQ(bonus().getNextLoginBonusDay(), 1);
    EXPECT_TRUE(bonus().getData(1).isNull());
    EXPECT_FALSE(bonus().isLoginBonus());
    bonus().onGetLoginBonus();
    EXPECT_FALSE(pf::KeyValueStore::instance().has("last_login_date"));
    EXPECT_EQ(bonus().getCurrentLoginBonusDay(), 0);
}

TEST_F(LoginBonusTest, DaysWithoutARowAreClaimedEmptyAndTheCalendarMovesOn) {
    struct Case {
        const char* rows;
        std::vector<int> paid;   // the day paid on each of consecutive days
        std::vector<int> value;  // its row's value, 0 without a row
    };
    const Case cases[] = {
        {R"({"day":1,"icon":1,"item_id":1,"value":100},{"day":2,"icon":1,"item_id":1,"value":200},
            {"day":4,"icon":1,"item_id":1,"value":400})",
         {1, 2, 3, 4, 1},
         {100, 200, 0, 400, 100}},
        // Not starting at 1.
        {R"({"day":5,"icon":1,"item_id":1,"value":500})", {1, 2, 3, 4, 5, 1}, {0, 0, 0, 0, 500, 0}},
    };
    for (const Case& c : cases) {
        pf::testing::clearStore();
        writeTable("dtbl", c.rows);
        for (size_t i = 0; i < c.paid.size(); ++i) {
            setNow(localTime(2027, 3, 1 + static_cast<int>(i), 9, 0));
            const int day = claimIfDue();
            EXPECT_EQ(day, c.paid[i]) << c.rows << " claim " << i;
            EXPECT_EQ(bonus().getData(day).value, c.value[i]) << c.rows << " claim " << i;
            EXPECT_EQ(bonus().getCurrentLoginBonusDay(), c.paid[i]);
            EXPECT_FALSE(bonus().isLoginBonus());
        }
    }
}

// The claim a screen makes as it opens, without a screen: after the tutorial, once per
// local date, the due row granted and returned; a day the table skips is recorded empty.
TEST_F(LoginBonusTest, ClaimDueBonusGrantsRecordsAndReturnsTheRowToShow) {
    writeTable("dtbl", R"({"day":1,"icon":1,"item_id":2,"value":10},{"day":2,"icon":1,"item_id":2,"value":20},
                          {"day":4,"icon":1,"item_id":2,"value":40})");
    UserDataManager* user = UserDataManager::getInstance();
    user->reset();
    setNow(localTime(2027, 3, 1, 9, 0));
    TutorialManager::getInstance()->setCurrentRoute(15);
    EXPECT_FALSE(bonus().claimDueBonus().has_value());
    EXPECT_TRUE(bonus().isLoginBonus()) << "nothing recorded during the tutorial";

    TutorialManager::getInstance()->setCurrentRoute(16);
    const int start = user->getHasDiamond();
    struct Case {
        int date;
        int shownDay;  // 0: nothing to show
        int diamonds;  // gained in total so far
    };
    const Case cases[] = {{1, 1, 10}, {2, 2, 30}, {3, 0, 30}, {4, 4, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        setNow(localTime(2027, 3, c.date, 9, 0));
        const std::optional<LoginBonusTableData> shown = bonus().claimDueBonus();
        EXPECT_EQ(shown.has_value() ? shown->day : 0, c.shownDay);
        EXPECT_EQ(user->getHasDiamond(), start + c.diamonds);
        EXPECT_FALSE(bonus().claimDueBonus().has_value()) << "once per date";
        EXPECT_EQ(user->getHasDiamond(), start + c.diamonds);
    }
}

TEST(BounusDataTest, ObtainedTexts) {
    using T = ConstEnum::BounusItemType;
    struct Case {
        int type;
        int value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1, 500, "500ソウル\n取得しました"},
        {2, 3, "ダイヤを3個\n取得しました"},
        {3, 100, "クリスタルを100個\n取得しました"},
        {4, 2, "ノーマルカードを2枚\n取得しました"},
        {5, 1, "シルバーカードを1枚\n取得しました"},
        {6, 1, "ゴールドカードを1枚\n取得しました"},
        {7, 1, "ガチャメダルを1枚\n取得しました"},
        {8, 2, "レアガチャメダルを2枚\n取得しました"},
        {0, 5, ""},
        {9, 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BounusData(static_cast<T>(c.type), c.value).getGetString(), c.text) << c.type;
    }
    EXPECT_TRUE(BounusData().isNull());
    EXPECT_EQ(BounusData().getGetString(), "");
    EXPECT_FALSE(BounusData(T::None, 0).isNull());
}

class RouletteTest : public tables_fixture::TablesFixture {};

TEST_F(RouletteTest, SlotsOfOneLevelInFileOrder) {
    writeTable("dtr", R"({"icon_id":1,"roulette_level":1,"value":100,"rate":30,"next_level":0},
                        {"icon_id":0,"roulette_level":1,"value":0,"rate":2.5,"next_level":2},
                        {"icon_id":2,"roulette_level":2,"value":3,"rate":50,"next_level":0},
                        {"icon_id":3,"roulette_level":1,"value":10,"rate":67.5,"next_level":0})");
    const std::vector<RouletteTableData> level1 = RouletteTableDataManager::getInstance()->getDatas(1);
    ASSERT_EQ(level1.size(), 3u);
    EXPECT_EQ(level1[1].type, ConstEnum::BounusItemType::None);
    EXPECT_FLOAT_EQ(level1[1].rate, 2.5f);
    EXPECT_EQ(level1[1].nextLevel, 2);
    EXPECT_EQ(level1[2].value, 10);
    EXPECT_EQ(RouletteTableDataManager::getInstance()->getDatas(2).size(), 1u);
    EXPECT_TRUE(RouletteTableDataManager::getInstance()->getDatas(3).empty());
}

}  // namespace
