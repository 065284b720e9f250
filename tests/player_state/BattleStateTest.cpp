// The battle state: running skill effects, the boost, idle coins, the present box,
// the auto-attack switch, sub-stage bonuses and the field layout.
#include <climits>

#include "Core/Const.h"
#include "player_state/PlayerStateFixture.h"

using namespace player_test;
using ConstEnum::Attribute;

namespace {

// Each test changes the one shared PlaySceneDataManager, then checks its getters and, for some
// values, the key-value store or the layout file behind them. The set-up order matters: the base
// fixture comes first, then the player, then play_->setup(), which clears the running effects.
// Skill effects are kept per life id, so resetSkillUsing(id) takes back just what that life added.
// Timed values move only when a test calls advance() or rewrites a table.
class BattleStateTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        setupPlayer();
        play_ = PlaySceneDataManager::getInstance();
        play_->setup();
    }
    PlaySceneDataManager* play_ = nullptr;
};

TEST_F(BattleStateTest, AttackRatesCombinePerAttribute) {
    EXPECT_FLOAT_EQ(play_->getSkillAttackRate(Attribute::Red), 1.0f);
    EXPECT_FLOAT_EQ(play_->getSkillChargeRate(), 0.0f);

    // Rates multiply. "attack_2" counts for all attributes and "red_attack_1.5" for red alone, so
    // red gets 2 x 1.5 = 3 while the others stay at 2.
    play_->addSkillAttackRate(7, "attack_2");
    play_->addSkillAttackRate(9, "red_attack_1.5");
    play_->addSkillAttackRate(7, "attack_5");  // a life's first effect stays
    struct Case {
        Attribute attribute;
        float rate;
    };
    for (const Case& c : {Case{Attribute::Red, 3.0f}, Case{Attribute::Blue, 2.0f}, Case{Attribute::Green, 2.0f},
                          Case{Attribute::None, 2.0f}}) {
        EXPECT_FLOAT_EQ(play_->getSkillAttackRate(c.attribute), c.rate) << static_cast<int>(c.attribute);
    }
    play_->addSkillAttackRate(3, "blue_attack_4");
    play_->addSkillAttackRate(4, "green_attack_0.5");
    // Blue is now 2 x 4 = 8 and green 2 x 0.5 = 1. A factor below 1 weakens the attack.
    EXPECT_FLOAT_EQ(play_->getSkillAttackRate(Attribute::Blue), 8.0f);
    EXPECT_FLOAT_EQ(play_->getSkillAttackRate(Attribute::Green), 1.0f);
    play_->addSkillAttackRate(5, "purple_attack_9");  // unknown colour: nothing
    play_->addSkillAttackRate(6, "attack_");          // no number: nothing
    EXPECT_FLOAT_EQ(play_->getSkillAttackRate(Attribute::Blue), 8.0f);
    // Ending life 3's skill removes only its blue factor, so 8 falls back to the 2 from life 7.
    play_->resetSkillUsing(3);
    EXPECT_FLOAT_EQ(play_->getSkillAttackRate(Attribute::Blue), 2.0f);
}

TEST_F(BattleStateTest, AllSelfChargeAndStopTimeEffects) {
    EXPECT_TRUE(play_->setSkillAllSelfCharaId(5));
    // One life at a time holds this effect. A second is refused, and resetting a life that doesn't
    // hold it changes nothing.
    EXPECT_FALSE(play_->setSkillAllSelfCharaId(6));
    EXPECT_EQ(play_->getSkillAllSelfCharaId(), 5);
    play_->resetSkillUsing(6);
    EXPECT_EQ(play_->getSkillAllSelfCharaId(), 5);
    play_->resetSkillUsing(5);
    EXPECT_EQ(play_->getSkillAllSelfCharaId(), 0);

    // Charge rates add up from 0 instead of multiplying from 1: 0.25 + 0.5 = 0.75. Text before
    // "charge" doesn't matter, and life 1's second effect is ignored.
    play_->addSkillChargeRate(1, "charge_0.25");
    play_->addSkillChargeRate(2, "x_charge_0.5");
    play_->addSkillChargeRate(1, "charge_9");
    EXPECT_FLOAT_EQ(play_->getSkillChargeRate(), 0.75f);

    play_->addSkillStopTime(3);
    // Adding the same life twice still needs only one reset, so the effect is kept per life and
    // not counted.
    play_->addSkillStopTime(3);
    EXPECT_TRUE(play_->isSkillStopTime());
    play_->resetSkillUsing(3);
    EXPECT_FALSE(play_->isSkillStopTime());

    play_->setup();
    EXPECT_FLOAT_EQ(play_->getSkillChargeRate(), 0.0f);
}

TEST_F(BattleStateTest, BoostRunsForTheConfiguredTime) {
    EXPECT_FALSE(play_->usingBoost());
    play_->startBoost();
    EXPECT_TRUE(play_->usingBoost());
    EXPECT_EQ(play_->getRestBoostSecond(), 1800);
    // Half a second of the 1800 is left and reads as 1, so the display doesn't reach 0 early. Past
    // the end it stays at 0 and never goes negative.
    advance(1799.5);
    EXPECT_EQ(play_->getRestBoostSecond(), 1);
    advance(10);
    EXPECT_EQ(play_->getRestBoostSecond(), 0);
    play_->stopBoost();
    // The default is true, so a missing key would fail here; false must really have been stored.
    EXPECT_FALSE(store().getBool("using_boost", true));
    EXPECT_EQ(play_->getStartTimeBoost(), 0);

    writeTable("figcon", "{\"type\":\"boost_time\",\"value\":60}");
    BaseLoadDataManager::clearDocumentCache();
    play_->startBoost();
    EXPECT_EQ(play_->getRestBoostSecond(), 60);
    // A downloaded time that is no time at all falls back to the default.
    writeTable("figcon", "{\"type\":\"boost_time\",\"value\":-5}");
    BaseLoadDataManager::clearDocumentCache();
    // The boost was not started again: its length is looked up on reading, so a changed table also
    // affects a boost already running.
    EXPECT_EQ(play_->getRestBoostSecond(), 1800);
}

TEST_F(BattleStateTest, IdleCoinsBankUpToTheCap) {
    play_->addCoinFromLastPlayTime(500, 300);
    EXPECT_EQ(play_->getCoinFromLastPlayTime(), 300);
    play_->resetCoinFromLastPlayTime();
    play_->addCoinFromLastPlayTime(100, 300);
    // 100 + INT_MAX doesn't fit in an int. The cap has to hold without the sum wrapping to a
    // negative number.
    play_->addCoinFromLastPlayTime(INT_MAX, 300);
    EXPECT_EQ(play_->getCoinFromLastPlayTime(), 300);

    // Cap 1000 (god level 1) filled in three hours.
    play_->resetCoinFromLastPlayTime();
    const int empty = play_->getRestSecondCoinMaxFromLastPlayTime();
    // An empty bank needs 3 x 3600 = 10800 s, plus a margin of 300 s. The tolerance of 2 leaves
    // room for rounding.
    EXPECT_NEAR(empty, 3 * 3600 + 300, 2);
    // The missing 10 coins take 10 x 10800 / 1000 = 108 s.
    play_->addCoinFromLastPlayTime(990, 1000);
    EXPECT_EQ(play_->getRestSecondCoinMaxFromLastPlayTime(), 0);  // under 300 s left: no notice
    play_->addCoinFromLastPlayTime(10, 1000);
    EXPECT_EQ(play_->getRestSecondCoinMaxFromLastPlayTime(), 0);

    play_->saveLastPlayTime();
    EXPECT_EQ(play_->getLastPlayTime(), now());
    play_->resetLastPlayTime();
    EXPECT_EQ(play_->getLastPlayTime(), 0);
}

TEST_F(BattleStateTest, PresentBoxWaitsOneFullPeriod) {
    EXPECT_EQ(play_->getLastShowPresentBoxTime(), now());
    EXPECT_FALSE(play_->canShowPresentBoxTime());
    // The period is 420 s and its last second counts: 419 is too early, 420 is enough. Saving the
    // show time starts the wait again.
    advance(419);
    EXPECT_FALSE(play_->canShowPresentBoxTime());
    advance(1);
    EXPECT_TRUE(play_->canShowPresentBoxTime());
    play_->saveLastShowPresentBoxTime();
    EXPECT_FALSE(play_->canShowPresentBoxTime());
}

TEST_F(BattleStateTest, SwitchesAndFlags) {
    // The toggle returns the new state, not the one before it.
    EXPECT_TRUE(play_->toggleUseSuicide());
    EXPECT_TRUE(store().getBool("use_suicide"));
    EXPECT_FALSE(play_->toggleUseSuicide());
    play_->setIsLoseBoss(true);
    EXPECT_TRUE(play_->isLoseBoss());
    EXPECT_FALSE(play_->alreadyGetSubStageBonus(2, 3));
    play_->setAlreadyGetSubStageBonus(2, 3);
    EXPECT_TRUE(store().getBool("get_sub_stage_bonus_2_3"));
}

TEST_F(BattleStateTest, FieldLayoutIsSavedWhole) {
    EXPECT_EQ(play_->getFieldCharaId(Column(4, 4)), 0);
    EXPECT_EQ(PlaySceneDataManager::getFieldCharaIdKey(Column(3, 1)), "3-1");
    pf::ValueDict field;
    // Only the last cell holds a life, which would expose a loop or key that stops one short.
    // Empty cells are written as 0 too, so the file has 5 x 5 = 25 entries.
    for (int r = 0; r < Const::MAX_ROW; ++r) {
        for (int l = 0; l < Const::MAX_LINE; ++l) {
            field[PlaySceneDataManager::getFieldCharaIdKey(Column(r, l))] = pf::Value(r == 4 && l == 4 ? 9 : 0);
        }
    }
    play_->setFieldCharaIds(field);
    EXPECT_EQ(play_->getFieldCharaId(Column(4, 4)), 9);
    EXPECT_EQ(play_->getFieldCharaId(Column(0, 0)), 0);
    pf::Value root;
    ASSERT_EQ(pf::Files::instance().readPlist(writable("ruiawa/sdic"), root), pf::PlistStatus::Ok);
    EXPECT_EQ(root.asDict().size(), 25u);
}

}  // namespace
