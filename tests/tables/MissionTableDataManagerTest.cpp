/*
 * Drives the mission manager against a five-row template table and a clock the tests set by hand,
 * from issuing a day's missions to counting, completing and removing them. refresh() turns the
 * templates that fit the god level into a stored mission list, the increment and add calls change
 * the counts in it, and the helpers read it back through getDatas(). A test therefore calls
 * refresh() before it counts anything. Two plain tests at the end need no fixture: they check how
 * a key yields the goal and the title, and how a mission survives conversion to a value map.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Manager/MissionTableDataManager.h"
#include "TablesFixture.h"

namespace {

using tables_fixture::localTime;

class MissionTest : public tables_fixture::TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        setNow(localTime(2026, 3, 10, 9, 0));
        // The level ranges decide which rows a test gets: below god level 3 vivane_10 is left out
        // and four are issued, while at levels 3 and 4, set by some tests, the five rows fit.
        // There is no boost or skill row, which CountingNothingWritesNothing relies on.
        writeTable("dtm", R"(
            {"key":"enemy_3","icon_id":1,"title":"敵を%s体倒そう","value":500,"god_level_from":1,"god_level_to":5},
            {"key":"chain_5_3","icon_id":2,"title":"%s連鎖以上を%s回","value":3,"god_level_from":1,"god_level_to":99},
            {"key":"vivane_10","icon_id":1,"title":"生命を%s体","value":100,"god_level_from":3,"god_level_to":99},
            {"key":"share","icon_id":3,"title":"100%シェア","value":30,"god_level_from":1,"god_level_to":99},
            {"key":"complate_5","icon_id":8,"title":"ミッションを%s個","value":1,"god_level_from":1,"god_level_to":99})");
    }

    static const MissionTableDataManager& missions() { return *MissionTableDataManager::getInstance(); }
    // Keeps list order and duplicates, so comparing the result also checks the order in which
    // missions are stored.
    static std::vector<std::string> keys() {
        std::vector<std::string> out;
        for (const MissionTableData& m : missions().getDatas()) {
            out.push_back(m.key);
        }
        return out;
    }
    // Returns a copy of the first entry with the key, which is the older one when a kept mission
    // and a new one share it. A miss records a non-fatal failure and returns a default mission, so
    // the calling test runs on.
    static MissionTableData mission(const std::string& key) {
        for (const MissionTableData& m : missions().getDatas()) {
            if (m.key == key) {
                return m;
            }
        }
        ADD_FAILURE() << "no mission " << key;
        return MissionTableData();
    }
    // The stamp carries a write counter. Comparing it before and after a call shows whether the
    // list was saved in between, even if the content stayed the same.
    static pf::FileStamp listStamp() {
        return pf::Files::instance().stamp(pf::Files::instance().writablePath() + "dtmaf");
    }
};

TEST_F(MissionTest, FirstRefreshIssuesTheTemplatesOfTheGodLevel) {
    missions().refresh();
    EXPECT_EQ(keys(), (std::vector<std::string>{"enemy_3", "chain_5_3", "share", "complate_5"}));
    const MissionTableData m = mission("chain_5_3");
    EXPECT_EQ(m.type, ConstEnum::BounusItemType::Diamond);
    EXPECT_EQ(m.needCount, 3);
    EXPECT_EQ(m.currentCount, 0);
    EXPECT_EQ(m.value, 3);
    // Dates follow the C tm convention: years since 1900 and months from 0, so March 2026 is 126
    // and 2. The issue key below is built from the same unpadded numbers.
    EXPECT_EQ(m.year, 126);
    EXPECT_EQ(m.month, 2);
    EXPECT_EQ(m.day, 10);
    EXPECT_TRUE(m.isToday());
    // A key without a number part needs a single count.
    EXPECT_EQ(mission("share").needCount, 1);
    EXPECT_TRUE(pf::KeyValueStore::instance().getBool("mission_126-2-10"));
    EXPECT_EQ(pf::KeyValueStore::instance().getDouble("last_mission_date"),
              static_cast<double>(localTime(2026, 3, 10, 9, 0)));

    // The identities are UUIDs, never empty and never repeated.
    std::set<std::string> uuids;
    for (const MissionTableData& d : missions().getDatas()) {
        // A UUID in text form has 32 hex digits and four hyphens.
        EXPECT_EQ(d.uuid.size(), 36u);
        uuids.insert(d.uuid);
    }
    EXPECT_EQ(uuids.size(), 4u);
}

TEST_F(MissionTest, SecondRefreshTheSameDayDoesNothing) {
    missions().refresh();
    const pf::FileStamp before = listStamp();
    // Level 4 would admit vivane_10, so a second issue on this day would show up as a changed list
    // as well as a new write.
    setGodLevel(4);
    setNow(localTime(2026, 3, 10, 23, 59));
    missions().refresh();
    EXPECT_EQ(listStamp().writes, before.writes);
    EXPECT_EQ(keys().size(), 4u);
}

TEST_F(MissionTest, NextDayDropsUnfinishedAndKeepsUnclaimedFinishedMissions) {
    missions().refresh();
    missions().incrementShare();
    EXPECT_TRUE(mission("share").isComplate());

    setGodLevel(4);
    // Only 15 hours and 5 minutes have passed since the first refresh, so it is the calendar date
    // that starts a new day, not 24 elapsed hours.
    setNow(localTime(2026, 3, 11, 0, 5));
    missions().refresh();
    // The finished share mission stays in front and the five new ones follow, which puts today's
    // share at index 4.
    EXPECT_EQ(keys(), (std::vector<std::string>{"share", "enemy_3", "chain_5_3", "vivane_10", "share", "complate_5"}));
    const std::vector<MissionTableData> list = missions().getDatas();
    EXPECT_FALSE(list[0].isToday());
    // Yesterday's finished mission no longer counts; today's share does.
    missions().incrementShare();
    const std::vector<MissionTableData> after = missions().getDatas();
    EXPECT_EQ(after[0].currentCount, 1);
    EXPECT_EQ(after[4].currentCount, 1);
}

TEST_F(MissionTest, IssueKeyAlreadySetMeansNothingIsAdded) {
    // With the day before as the last mission date, the date gives no reason to skip; the issue
    // key for the 10th is what keeps the list from being created.
    pf::KeyValueStore::instance().setDouble("last_mission_date", static_cast<double>(localTime(2026, 3, 9)));
    pf::KeyValueStore::instance().setBool("mission_126-2-10", true);
    missions().refresh();
    EXPECT_TRUE(missions().getDatas().empty());
    EXPECT_FALSE(listStamp().exists);
}

TEST_F(MissionTest, ClockTurnedBackDoesNotIssueAgain) {
    // The first refresh runs on the 12th, so no issue key exists for the 11th when the clock goes
    // back to it.
    setNow(localTime(2026, 3, 12, 9, 0));
    missions().refresh();
    setNow(localTime(2026, 3, 11, 9, 0));
    missions().refresh();
    EXPECT_EQ(keys().size(), 4u);
}

TEST_F(MissionTest, ChainCountsOnlyFromItsMinimumLength) {
    missions().refresh();
    // The counter must be bound by reference, since a plain int would stay at its first value.
    // Counting starts after refresh(), so events from issuing are not included.
    int& events = countEvents(MissionNotification::DidChangeComplate);
    missions().incrementChainCount(4);
    EXPECT_EQ(mission("chain_5_3").currentCount, 0);
    EXPECT_EQ(events, 0);
    for (int length : {5, 9}) {
        missions().incrementChainCount(length);
    }
    EXPECT_EQ(mission("chain_5_3").currentCount, 2);
    EXPECT_FALSE(mission("chain_5_3").isComplate());
    EXPECT_EQ(mission("complate_5").currentCount, 0);
    missions().incrementChainCount(5);
    EXPECT_TRUE(mission("chain_5_3").isComplate());
    EXPECT_EQ(mission("complate_5").currentCount, 1);
    // Three counting calls give three events. The last one changed two missions, the chain and the
    // one it credited, yet still counts once.
    EXPECT_EQ(events, 3);
    // A finished mission counts no further.
    missions().incrementChainCount(5);
    EXPECT_EQ(mission("chain_5_3").currentCount, 3);
}

TEST_F(MissionTest, CountingNothingWritesNothing) {
    missions().refresh();
    int& events = countEvents(MissionNotification::DidChangeComplate);
    const pf::FileStamp before = listStamp();
    missions().incrementBoostCount();
    missions().incrementSkillCount();
    missions().addVivaneCount(5);  // the god level has no vivane mission
    EXPECT_EQ(listStamp().writes, before.writes);
    EXPECT_EQ(events, 0);
}

TEST_F(MissionTest, OneCallCompletingTwoCreditsTheFirstTodayCompleteMission) {
    setGodLevel(3);
    missions().refresh();
    std::vector<MissionTableData> list = missions().getDatas();
    // A second "complate_" mission of today: only the first one is credited.
    MissionTableData extra = list.back();
    extra.uuid = "second-complate";
    list.push_back(extra);
    for (MissionTableData& m : list) {
        // Both missions become enemy counters at 2 of 3, so a single incrementEnemyCount()
        // finishes the two together.
        if (m.key == "enemy_3" || m.key == "vivane_10") {
            m.key = "enemy_3";
            m.needCount = 3;
            m.currentCount = 2;
        }
    }
    pf::ValueList items;
    for (const MissionTableData& m : list) {
        items.emplace_back(m.convertValueMap());
    }
    ASSERT_TRUE(pf::Files::instance().writePlist(pf::Files::instance().writablePath() + "dtmaf", items));

    missions().incrementEnemyCount();
    const std::vector<MissionTableData> after = missions().getDatas();
    // The original complate_5 is second from the end and receives both credits; the copy behind it
    // stays at 0.
    EXPECT_EQ(after[after.size() - 2].currentCount, 2);
    EXPECT_EQ(after.back().currentCount, 0);
}

TEST_F(MissionTest, VivaneAddsTheWholeAmount) {
    setGodLevel(3);
    missions().refresh();
    missions().addVivaneCount(5);
    missions().addVivaneCount(7);
    // The goal is 10, and 5 + 7 is stored as 12: the amount is not cut off at the goal.
    EXPECT_EQ(mission("vivane_10").currentCount, 12);
    EXPECT_TRUE(mission("vivane_10").isComplate());
    EXPECT_EQ(mission("complate_5").currentCount, 1);
}

TEST_F(MissionTest, RemoveAnswersThePositionOrMinusOne) {
    missions().refresh();
    int& events = countEvents(MissionNotification::DidChangeComplate);
    const std::vector<MissionTableData> list = missions().getDatas();
    EXPECT_EQ(missions().getIndex(list[2].uuid), 2);
    EXPECT_EQ(missions().getIndex("nope"), -1);

    EXPECT_EQ(missions().removeData(list[2].uuid), 2);
    EXPECT_EQ(keys(), (std::vector<std::string>{"enemy_3", "chain_5_3", "complate_5"}));
    EXPECT_EQ(missions().removeData("nope"), -1);
    EXPECT_EQ(keys().size(), 3u);
    // Two removals, two events: the one that found nothing and returned -1 also notifies.
    EXPECT_EQ(events, 2);
}

TEST_F(MissionTest, BrokenFilesAreEmptyLists) {
    writeRaw("dtm", "<html>oops</html>");
    missions().refresh();
    EXPECT_TRUE(missions().getDatas().empty());
    // First the templates are unreadable, now the stored list is cut off in the middle of a tag.
    // Either case yields an empty list.
    writeRaw("dtmaf", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict><key>type");
    EXPECT_TRUE(missions().getDatas().empty());
    EXPECT_EQ(missions().getIndex(""), -1);
}

TEST(MissionDataTest, GoalsAndDisplayTitlesFromTheKey) {
    struct Case {
        const char* key;
        const char* title;
        int need;
        const char* display;
    };
    // One key part needs 1, two or three parts use the last one as the goal, text there gives 0
    // and four parts give 1. Each %s in a title takes the next number part of the key as text, so
    // chain_5_3 fills in 5 and then 3. A %s with nothing left becomes empty, %% becomes one
    // percent sign, and sequences such as %d stay as they are.
    const std::vector<Case> cases = {
        {"enemy_30", "敵を%s体倒そう", 30, "敵を30体倒そう"},
        {"chain_5_3", "%s連鎖以上を%s回", 3, "5連鎖以上を3回"},
        {"share", "シェアしよう", 1, "シェアしよう"},
        {"boost_x", "ブースト%s回", 0, "ブーストx回"},
        {"a_b_c_d", "%s", 1, ""},
        {"enemy_30", "100%達成 %d %n %s%s", 30, "100%達成 %d %n 30"},
        {"enemy_30", "%%%s", 30, "%30"},
    };
    for (const Case& c : cases) {
        MissionTableData m(ConstEnum::BounusItemType::Coin, "u", c.title, c.key, 1,
                           MissionTableDataManager::needCountFromKey(c.key));
        EXPECT_EQ(m.needCount, c.need) << c.key;
        EXPECT_EQ(m.getDisplayTitle(), c.display) << c.title;
    }
}

TEST(MissionDataTest, ValueMapRoundTrip) {
    MissionTableData m(ConstEnum::BounusItemType::GachaTicket, "id-1", "タイトル", "enemy_3", 7, 3);
    m.currentCount = 2;
    m.year = 126;
    m.month = 11;
    m.day = 31;
    const MissionTableData back = MissionTableData::convertFromValueMap(m.convertValueMap());
    EXPECT_EQ(back.convertValueMap(), m.convertValueMap());
    // Six constructor values plus the current count and the three date fields make ten entries; a
    // new stored field has to raise this number.
    EXPECT_EQ(m.convertValueMap().size(), 10u);
    const MissionTableData empty = MissionTableData::convertFromValueMap({});
    EXPECT_EQ(empty.uuid, "");
    EXPECT_EQ(empty.needCount, 0);
}

}  // namespace
