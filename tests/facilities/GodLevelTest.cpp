// The god-level badge's bar: the way from the level's start to the next level, kept within
// 0 to 100 %.
#include <gtest/gtest.h>

#include "Garden/GodLevelNode.h"

namespace {

TEST(GodLevelBarTest, TheBarIsTheShareOfTheWayAndStaysWithinItsBounds) {
    struct Case {
        int total, start, next;
        float percent;
    };
    const Case cases[] = {
        {3, 3, 8, 0.f},                       // at the level's start
        {5, 3, 8, 40.f},   {8, 3, 8, 100.f},  // reached, before the level is recomputed
        {4, 4, 4, 100.f},                     // equal bounds: full, no division by zero
        {1, 3, 8, 0.f},                       // a saved level above what the total gives
        {20, 3, 8, 100.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_FLOAT_EQ(GodLevelNode::barPercent(c.total, c.start, c.next), c.percent);
    }
}

}  // namespace

#include "Manager/BaseLoadDataManager.h"
#include "garden/GardenFixture.h"
#include "ui/LoadingBar.h"

namespace {

std::string godRow(int level, int from, int to) {
    return "{\"level\":" + std::to_string(level) +
           ",\"max_coin\":1000000,\"trainer_level\":3,\"fridge_level\":3,"
           "\"farm_level\":3,\"levelup_chara_level\":" +
           std::to_string(from) + ",\"require_levelup_chara_level\":" + std::to_string(to) + "}";
}

class GodLevelBadgeTest : public garden_test::GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        player_test::writeTable("dog", godRow(1, 0, 3) + "," + godRow(2, 3, 8) + "," + godRow(3, 8, 0));
        BaseLoadDataManager::clearDocumentCache();
        for (int id : {11, 12, 13}) user()->addHasCharaId(id, ConstEnum::CharaGrade::Star1);
    }
};

TEST_F(GodLevelBadgeTest, TheBadgeShowsTheLevelTheTotalGivesAndItsBar) {
    EdenScene* eden = enter(2);
    ASSERT_NE(eden, nullptr);
    auto* badge = dynamic_cast<GodLevelNode*>(eden->childByName("god_level_node"));
    ASSERT_NE(badge, nullptr);
    auto* bar = dynamic_cast<pf::ui::LoadingBar*>(badge->childByName("loading_bar"));
    ASSERT_NE(bar, nullptr);
    struct Case {
        int levels[3];  // of lives 11, 12, 13; the total is the sum of (level - 1)
        int godLevel;
        const char* text;
        bool max;
        float percent;
    };
    const Case cases[] = {
        {{4, 1, 1}, 2, "2", false, 0.f},  // a requirement reached counts for the next level
        {{4, 3, 1}, 2, "2", false, 40.f},
        {{4, 4, 3}, 3, nullptr, true, 0.f},  // the last level: "max" and an empty bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.godLevel);
        for (int i = 0; i < 3; ++i) user()->setCharaLevel(11 + i, c.levels[i]);
        user()->calcGodLevel();  // announces the level: the badge redraws
        EXPECT_EQ(user()->getGodLevel(), c.godLevel);
        EXPECT_EQ(badge->childByName("text")->isVisible(), !c.max);
        EXPECT_EQ(badge->childByName("max")->isVisible(), c.max);
        if (c.text != nullptr) {
            EXPECT_EQ(textOf(badge->childByName("text")), c.text);
        }
        EXPECT_FLOAT_EQ(bar->percent(), c.percent);
    }

    // The table changes under a saved level: level 2 now begins at 5, above the total of 4.
    const int levels[3] = {4, 2, 1};
    for (int i = 0; i < 3; ++i) user()->setCharaLevel(11 + i, levels[i]);
    user()->calcGodLevel();
    EXPECT_FLOAT_EQ(bar->percent(), 20.f);
    player_test::writeTable("dog", godRow(1, 0, 3) + "," + godRow(2, 5, 8) + "," + godRow(3, 8, 0));
    BaseLoadDataManager::clearDocumentCache();
    badge->redrawLevel();
    EXPECT_FLOAT_EQ(bar->percent(), 0.f);
}

}  // namespace
