// Garden timers: apple trees, level-up machines, the roulette, and the god's
// ability levels and tutorial progress they sit beside.
#include "Manager/CharaLevelDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "player_state/PlayerStateFixture.h"

using namespace player_test;
using ConstEnum::GodAbilityType;

namespace {

// Adds a set-up player to the base fixture, so each test starts with level 1 facilities and trees
// started at the current time. Tests pass time either with advance() or by writing a start time
// that lies in the past.
class GardenTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // Must follow the base SetUp, which makes the home folder and writes the tables that the
        // first run reads. The pointer refers to the manager's shared instance and is not owned
        // here.
        user_ = setupPlayer();
    }
    UserDataManager* user_ = nullptr;
};

TEST_F(GardenTest, TreesGrowAThirdOfTheFarmEach) {
    struct Case {
        double seconds;
        int apples;
        int step;
    };
    // Farm row: 30 apples, 3 a minute; one tree holds 10, a step is 2 apples.
    const Case cases[] = {{59, 0, 0}, {60, 1, 1}, {150, 3, 1}, {300, 5, 2}, {540, 9, 4}, {1800, 10, 5}, {1e7, 10, 5}};
    // At 150 s a tree has 2.5 apples, read as 3, yet 59 s gives 0 and not a rounded 0.98: nothing
    // counts before the first full minute. Steps are whole pairs, 9 / 2 = 4, but at least 1 once
    // that minute has passed.
    for (const auto& c : cases) {
        TreeDataManager::setStartTime(1, now() - static_cast<int64_t>(c.seconds));
        EXPECT_EQ(TreeDataManager::getBearApple(1), c.apples) << c.seconds;
        EXPECT_EQ(TreeDataManager::getBearAppleStep(1), c.step) << c.seconds;
    }
    // One apple a minute: after 90 s a tree bears half an apple, rounded up.
    user_->setFarmLevel(2);
    TreeDataManager::setStartTime(0, now() - 90);
    EXPECT_EQ(TreeDataManager::getBearApple(0), 1);
}

TEST_F(GardenTest, TreesKeepGrowingAfter2038) {
    // One day past the last second a 32-bit time holds.
    pf::Clock::instance().setWall(2147483648.0 + 86400);
    // The clock stands at 2147483648 + 86400 = 2147570048, so this start is 2147569898, more than
    // a signed 32-bit integer can hold.
    TreeDataManager::setStartTime(1, now() - 150);
    EXPECT_EQ(TreeDataManager::getStartTime(1), 2147569898);
    EXPECT_EQ(TreeDataManager::getBearApple(1), 3);
    TreeDataManager::resetStartTime(2);
    EXPECT_EQ(TreeDataManager::getStartTime(2), 2147570048);
    EXPECT_EQ(TreeDataManager::getBearApple(2), 0);
    restart();
    // The store has been reopened, so this value comes from the saved data and shows that the wide
    // number is also written whole.
    EXPECT_EQ(TreeDataManager::getStartTime(1), 2147569898);
    // A start saved as a 32-bit integer by an earlier version reads back unchanged.
    store().setInt("tree_start_time_0", 1768446000);
    EXPECT_EQ(TreeDataManager::getStartTime(0), 1768446000);
}

TEST_F(GardenTest, HarvestRestartsOnlyATreeWithApples) {
    TreeDataManager::setStartTime(2, now() - 30);
    // Thirty seconds bear nothing, so the start must stay where it is: restarting an empty tree
    // would throw away its growth at each early harvest.
    EXPECT_EQ(TreeDataManager::cropApple(2), 0);
    EXPECT_EQ(TreeDataManager::getStartTime(2), now() - 30);
    TreeDataManager::setStartTime(2, 100);  // the tutorial's full tree
    EXPECT_EQ(TreeDataManager::cropApple(2), 10);
    EXPECT_EQ(TreeDataManager::getStartTime(2), now());
    EXPECT_TRUE(TreeDataManager::isUnlock(2));
    TreeDataManager::unlock(1);
    EXPECT_TRUE(store().getBool("tree_unlock_1"));
}

TEST_F(GardenTest, TreesFullDelayIsTheSlowestTreePlusMargin) {
    struct Case {
        std::vector<double> ages;
        int delay;
    };
    // Each tree needs 10 apples at 1 apple per 60 s (a third of 3 a minute).
    const Case cases[] = {
        {{0, 0, 0}, 900},         // all empty: 600 s + 300
        {{300, 0, 0}, 900},       // the emptiest decides
        {{300, 300, 300}, 600},   // 5 missing each: 300 s + 300
        {{1800, 1800, 1800}, 0},  // all full
        {{1800, 1800, 1200}, 0},
    };
    for (const auto& c : cases) {
        for (int tree = 0; tree < 3; ++tree) {
            // Ages are set through the start times because moving the clock would age the three
            // trees alike.
            TreeDataManager::setStartTime(tree, now() - static_cast<int64_t>(c.ages[static_cast<size_t>(tree)]));
        }
        // With {300, 0, 0} one tree lacks 5 apples and two lack 10, so the wait is 10 * 60 + 300 =
        // 900. When no apple is missing the result is 0, without the 300 s margin.
        EXPECT_EQ(TreeDataManager::getRestSecondAppleStepMax(), c.delay)
            << c.ages[0] << "," << c.ages[1] << "," << c.ages[2];
    }
}

TEST_F(GardenTest, SmallOrBarrenFarmNeverDividesByZero) {
    // A tree's cap is 6 / 3 = 2 apples, fewer than the five steps it is shown in, and the yield is
    // 0. Apples per step and time per apple would both be zero or undefined if divided out
    // directly.
    writeTable("dlfar",
               "{\"level\":1,\"max_value\":6,\"per_hour_value\":0,\"per_min_value\":0,"
               "\"require_levelup_coin\":0,\"require_levelup_time\":0}");
    // Parsed tables are cached, so the rewritten row is sure to be read only after the cache is
    // dropped.
    BaseLoadDataManager::clearDocumentCache();
    TreeDataManager::setStartTime(0, now() - 600);
    EXPECT_EQ(TreeDataManager::getBearApple(0), 0);
    EXPECT_EQ(TreeDataManager::getBearAppleStep(0), 1);
    EXPECT_EQ(TreeDataManager::getRestSecondAppleStepMax(), 0);
}

TEST_F(GardenTest, MachineSlotsMoveThroughTheirStates) {
    for (int slot = 0; slot < LevelUpDataConst::MaxCount; ++slot) {
        EXPECT_EQ(LevelUpDataManager::getStatus(slot), LevelUpDataConst::Lock);
        EXPECT_EQ(LevelUpDataManager::getLevelUpChara(slot), -1);
    }
    EXPECT_FALSE(LevelUpDataManager::canSetChara());
    LevelUpDataManager::empty(1);
    EXPECT_EQ(LevelUpDataManager::getStatus(1), LevelUpDataConst::Empty);
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(1), -1);
    EXPECT_TRUE(LevelUpDataManager::canSetChara());

    LevelUpDataManager::start(1, 11);  // life level 1: a one-hour wait
    EXPECT_EQ(LevelUpDataManager::getStatus(1), LevelUpDataConst::Working);
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(1), 11);
    EXPECT_TRUE(user_->getCharaData(11).doingLevelUp);
    EXPECT_FALSE(LevelUpDataManager::canSetChara());
    EXPECT_TRUE(LevelUpDataManager::getRestSecondCharaLevelUp().empty());  // no time passed yet
    // The batch form keeps one entry per slot in slot order. A 0 stands for a locked or empty
    // slot, and also for a machine started in this very second.
    EXPECT_EQ(LevelUpDataManager::getRestSecondCharaLevelUpForBatch(), (std::vector<int>{0, 0, 0}));

    LevelUpDataManager::unlock(0);
    LevelUpDataManager::start(0, 12);
    // Puts life 12's start 4600 s back, beyond its 3600 s wait. The call takes the life's id, not
    // the slot.
    LevelUpDataManager::shortening(12, now() - 3600 - 1000);
    advance(3480);
    LevelUpDataManager::unlock(2);
    // Life 11 has waited 3480 of 3600 s, which leaves 120. The finished machine is left out of
    // this list, while the batch form shows it as -1.
    EXPECT_EQ(LevelUpDataManager::getRestSecondCharaLevelUp(), (std::vector<int>{120}));
    EXPECT_EQ(LevelUpDataManager::getRestSecondCharaLevelUpForBatch(), (std::vector<int>{-1, 120, 0}));
    LevelUpDataManager::setComplate(0);
    EXPECT_EQ(LevelUpDataManager::getRestSecondCharaLevelUpForBatch(), (std::vector<int>{-1, 120, 0}));
}

TEST_F(GardenTest, GodAbilityTwoShortensTheWait) {
    EXPECT_FLOAT_EQ(CharaLevelDataManager::getInstance()->getData(1).requireLevelupTime, 3600.f);
    GodDataManager::getInstance()->incrementAbilityLevel(GodAbilityType::CharaLevelupShortening);
    EXPECT_EQ(store().getInt("ability_level_2"), 2);
    // Level 2 of this ability is 0.5 in the table, so 3600 * (1 - 0.5) = 1800. Asking for the same
    // row again must reflect the new level.
    EXPECT_FLOAT_EQ(CharaLevelDataManager::getInstance()->getData(1).requireLevelupTime, 1800.f);
}

TEST_F(GardenTest, AbilityLevelsDefaultToOneAndCheckTheirType) {
    auto* god = GodDataManager::getInstance();
    for (int type = 0; type <= 10; ++type) {
        EXPECT_EQ(god->getAbilityLevel(static_cast<GodAbilityType>(type)), 1) << type;
    }
    EXPECT_EQ(god->getAbilityLevel(static_cast<GodAbilityType>(11)), 1);
    EXPECT_EQ(god->getAbilityLevel(static_cast<GodAbilityType>(-1)), 1);
    god->setAbilityLevel(static_cast<GodAbilityType>(11), 5);
    // A type outside 0 to 10 reads as level 1 and is not written, so no stray key is left in the
    // store.
    EXPECT_FALSE(store().has("ability_level_11"));
    god->setAbilityLevel(GodAbilityType::BossTimeIncrease, 4);
    EXPECT_EQ(god->getAbilityLevel(GodAbilityType::BossTimeIncrease), 4);
    // A fresh process answers the saved level before and after setup().
    store().setInt("ability_level_6", 3);
    GodDataManager fresh;
    EXPECT_EQ(fresh.getAbilityLevel(GodAbilityType::DiamondDropCountUp), 3);
    fresh.setup();
    EXPECT_EQ(fresh.getAbilityLevel(GodAbilityType::BossTimeIncrease), 4);
}

TEST_F(GardenTest, RouletteCoolDown) {
    auto* eden = EdenSceneDataManager::getInstance();
    EXPECT_FLOAT_EQ(eden->getFieldScale(), 2.0f);
    EXPECT_FLOAT_EQ(eden->getFieldPercentHorizontal(), 50.0f);
    EXPECT_TRUE(eden->canPlayRoulette());
    EXPECT_TRUE(eden->isFirstTimeRoulette());
    eden->setIsFirstTimeRoulette();
    EXPECT_FALSE(eden->isFirstTimeRoulette());
    eden->saveLastPlayRouletteTime();
    advance(100);
    EXPECT_EQ(eden->getRestPlayRouletteTime(), 200);
    advance(200);
    EXPECT_EQ(eden->getRestPlayRouletteTime(), 0);
    // At exactly 300 s the remaining time is 0 but play is still refused until the next second. A
    // remaining time of 0 is therefore not enough to tell that the roulette is open.
    EXPECT_FALSE(eden->canPlayRoulette());
    advance(1);
    EXPECT_TRUE(eden->canPlayRoulette());
}

TEST_F(GardenTest, TutorialRoute) {
    auto* tutorial = TutorialManager::getInstance();
    EXPECT_EQ(tutorial->currentRoute(), 1);
    tutorial->setCurrentRoute(15);
    tutorial->nextRoute();
    tutorial->nextRoute();
    // The second step from 15 stops at 16, the end of the route.
    EXPECT_EQ(store().getInt("current_tutorial_route"), 16);
    tutorial->debug_reset();
    EXPECT_EQ(store().getInt("current_tutorial_route"), 0);
    EXPECT_EQ(tutorial->currentRoute(), 1);
    tutorial->nextRoute();
    // The reset stores 0, which already reads as 1, so the first step afterwards leaves the
    // visible route at 1.
    EXPECT_EQ(tutorial->currentRoute(), 1);

    // A damaged save reads inside the route, and an extra status outside its three values as not started.
    const struct { int stored, read; } routes[] = {{-5, 1}, {17, 16}, {2147483647, 16}, {9, 9}};
    for (const auto& c : routes) {
        store().setInt("current_tutorial_route", c.stored);
        EXPECT_EQ(tutorial->currentRoute(), c.read) << c.stored;
    }
    for (int stored : {-1, 3, 99}) {
        store().setInt("end_tutorial_extra_status_5", stored);
        EXPECT_EQ(tutorial->getExtraStatus(5), 0) << stored;
        EXPECT_FALSE(tutorial->doingExtraStatus(5));
    }
    store().setInt("end_tutorial_extra_status_5", 0);
    tutorial->setCurrentRoute(1);

    EXPECT_EQ(tutorial->getExtraStatus(3), 0);
    tutorial->setDoingExtraStatus(3);
    EXPECT_TRUE(tutorial->doingExtraStatus(3));
    EXPECT_FALSE(tutorial->doneExtraStatus(3));
    tutorial->setDoneExtraStatus(3);
    EXPECT_FALSE(tutorial->doingExtraStatus(3));
    EXPECT_TRUE(tutorial->doneExtraStatus(3));
    tutorial->debug_allEnd();
    // Ending everything marks the 14 extras as done and also moves the main route to its last
    // step, 16.
    for (int extra = 0; extra < 14; ++extra) {
        EXPECT_TRUE(tutorial->doneExtraStatus(extra)) << extra;
    }
    EXPECT_EQ(tutorial->currentRoute(), 16);
}

}  // namespace
