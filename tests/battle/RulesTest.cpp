// The battle's rules without a screen: a hit's damage and skill charge, a kill's pay and
// progress in one store transaction, what follows a kill and where a sin's clear leads.
#include "Manager/BattleHitRule.h"
#include "Manager/BattleKillRule.h"
#include "Manager/EnemyData.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/StoryDataManager.h"
#include "base/Trace.h"
#include "battle/BattleFixture.h"
#include "store/KeyValueStore.h"

namespace battle_test {
namespace {

using BattleKillRule::Leave;
using Kind = BattleKillRule::Next::Kind;
using ConstEnum::Attribute;
using ConstEnum::EnemyType;

EnemyData enemyOf(EnemyType type, const std::string& hp, int coin = 0, int item = 0, float rate = 0.f) {
    EnemyData e;
    e.id = 3;
    e.type = type;
    e.hp = pf::BigInteger::fromString(hp);
    e.maxHp = e.hp;
    e.dropCoin = coin;
    e.dropItem = item;
    e.rateDropItem = rate;
    return e;
}

class RulesTest : public BattleTest {
protected:
    std::vector<std::string> flushes() const { return texts("kv.flush"); }
};

TEST_F(RulesTest, AHitTakesTheDamageOfTheLifesColourAndBoostAndChargesItsSkill) {
    UserDataManager* user = UserDataManager::getInstance();
    const int id = firstLife();
    ASSERT_EQ(user->getCharaData(id).attribute, static_cast<int>(Attribute::Blue));
    // The first life of a new player, at its first level.
    ASSERT_EQ(user->getCharaData(id).attack, 24);
    struct Case {
        const char* what;
        Attribute enemy;
        bool boost, skillRuns;
        float rate, chargeRate;
        int damage;
        int charge;
    };
    for (const Case c : {Case{"no colour", Attribute::None, false, false, 1.f, 0.f, 24, 1},
                         Case{"blue against green is weak", Attribute::Green, false, false, 1.f, 0.f, 19, 1},
                         Case{"blue against red is strong", Attribute::Red, false, false, 1.f, 0.f, 28, 1},
                         Case{"the boost doubles", Attribute::Red, true, false, 1.f, 0.f, 57, 1},
                         Case{"the weight of the chain", Attribute::None, false, false, 1.5f, 0.f, 36, 1},
                         Case{"charge rate 2.7 gives 3", Attribute::None, false, false, 1.f, 2.7f, 24, 3},
                         Case{"no charge while its skill runs", Attribute::None, false, true, 1.f, 2.7f, 24, 0}}) {
        SCOPED_TRACE(c.what);
        PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
        c.boost ? play->startBoost() : play->stopBoost();
        user->stopCharaSkill(id);
        if (c.skillRuns) user->useCharaSkill(id);
        user->setCharaSkillCharge(id, 0);
        EnemyData enemy = enemyOf(EnemyType::Normal, "1000000");
        enemy.attribute = c.enemy;
        const pf::BigInteger damage = BattleHitRule::land(enemy, id, c.rate, c.chargeRate);
        EXPECT_EQ(damage.toString(), std::to_string(c.damage));
        EXPECT_EQ(enemy.hp.toString(), std::to_string(1000000 - c.damage));
        EXPECT_EQ(user->getCharaData(id).currentSkillCharge, c.charge);
    }
    // An enemy hit for more than it has is left at 0.
    EnemyData weak = enemyOf(EnemyType::Normal, "1");
    BattleHitRule::land(weak, id, 1.f, 0.f);
    EXPECT_EQ(weak.hp.toString(), "0");
}

TEST_F(RulesTest, TheDiamondDrawDropsBelowTheRateAndGrowsTruncated) {
    struct Case {
        int drop;
        float rate, roll, growth;
        int diamonds;
    };
    for (const Case c : {Case{3, 100.f, 99.99f, 0.f, 3}, Case{3, 50.f, 49.9f, 0.f, 3}, Case{3, 50.f, 50.f, 0.f, 0},
                         Case{3, 0.f, 0.f, 0.f, 0}, Case{3, 100.f, 0.f, 0.5f, 4}, Case{3, 100.f, 0.f, 1.f, 6},
                         Case{-2, 100.f, 0.f, 0.f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.drop << " " << c.rate << " " << c.roll << " " << c.growth);
        EXPECT_EQ(BattleKillRule::diamonds(c.drop, c.rate, c.roll, c.growth), c.diamonds);
    }
}

TEST_F(RulesTest, AKillPaysAndMovesThePlayerOnInOneTransaction) {
    UserDataManager* user = UserDataManager::getInstance();
    struct Case {
        const char* what;
        EnemyType type;
        int sub, count;
        bool bossLost;
        int subAfter, countAfter, tsumiAfter, lostKills;
    };
    for (const Case c : {Case{"ordinary", EnemyType::Normal, 1, 3, false, 1, 4, 1, 0},
                         Case{"rare", EnemyType::Rare, 1, 4, false, 1, 5, 1, 0},
                         Case{"mid-boss", EnemyType::MidBoss, 2, 20, false, 3, 21, 1, 0},
                         Case{"sin's boss", EnemyType::Boss, 5, 50, false, 5, 50, 0, 0},
                         Case{"while the boss is lost", EnemyType::Normal, 2, 20, true, 2, 20, 1, 5}}) {
        SCOPED_TRACE(c.what);
        place(1, c.sub, c.count);
        PlaySceneDataManager::getInstance()->setIsLoseBoss(c.bossLost);
        user->setCoin(100, false);
        const int diamonds = user->getHasDiamond();
        pf::Trace::instance().clear();
        const BattleKillRule::Outcome out =
            BattleKillRule::resolve(enemyOf(c.type, "0", 7, 2, 50.f), 10.f, c.bossLost ? 4 : 0);
        EXPECT_EQ(out.coins, 7);
        EXPECT_FALSE(out.coinCapReached);
        EXPECT_EQ(out.diamonds, 2);
        EXPECT_EQ(user->getHasCoin(), 107);
        EXPECT_EQ(user->getHasDiamond(), diamonds + 2);
        EXPECT_EQ(user->getCurrentSubStageId(), c.subAfter);
        EXPECT_EQ(user->getCurrentEnemyCountInStage(), c.countAfter);
        EXPECT_EQ(static_cast<int>(user->getCurrentTsumi()), c.tsumiAfter);
        EXPECT_EQ(out.lostBossKills, c.lostKills);
        // The place is the one before the kill moved anything.
        EXPECT_EQ(out.place.subStage, c.sub);
        EXPECT_EQ(out.place.count, c.count);
        EXPECT_EQ(out.place.row.id, c.sub);
        const std::vector<std::string> saved = flushes();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_NE(saved[0].find("has_coin=107"), std::string::npos) << saved[0];
        EXPECT_NE(saved[0].find("current_enemy_hp=0"), std::string::npos) << saved[0];
        EXPECT_NE(saved[0].find("has_diamond=" + std::to_string(diamonds + 2)), std::string::npos) << saved[0];
        if (c.countAfter != c.count) {
            EXPECT_NE(saved[0].find("current_enemy_count_in_stage=" + std::to_string(c.countAfter)), std::string::npos)
                << saved[0];
        }
    }
}

TEST_F(RulesTest, AKillAboveTheCoinCapSaysSoAndOnlyAFurtherPlaceIsNew) {
    UserDataManager* user = UserDataManager::getInstance();
    user->setCoin(user->getMaxCoin(), false);
    place(1, 1, 5);
    const BattleKillRule::Outcome capped = BattleKillRule::resolve(enemyOf(EnemyType::Normal, "0", 7), 0.f, 0);
    EXPECT_TRUE(capped.coinCapReached);
    EXPECT_EQ(user->getHasCoin(), user->getMaxCoin());
    EXPECT_TRUE(capped.newFurthest);
    place(1, 1, 3);
    EXPECT_FALSE(BattleKillRule::resolve(enemyOf(EnemyType::Normal, "0", 7), 0.f, 0).newFurthest);
}

// What follows the kill of a mid-boss of sub-stage 1 of stage 1 (the player now at sub-stage
// 2), or of another enemy.
TEST_F(RulesTest, WhatFollowsAKill) {
    struct Case {
        const char* what;
        EnemyType type;
        bool bossLost;
        int route;
        int story2;     // the story of sub-stage 2 (-1: none)
        int nextStory;  // the next-story sub-stage of sub-stage 1
        bool skip;
        Kind kind;
        bool advance, allowRare;
        std::vector<std::string> banners;
        int storyId;
    };
    const Case cases[] = {
        {"ordinary", EnemyType::Normal, false, 16, 9, -1, true, Kind::NextEnemy, false, true, {}, -1},
        {"rare: the next is not", EnemyType::Rare, false, 16, 9, -1, true, Kind::NextEnemy, false, false, {}, -1},
        {"sin's boss", EnemyType::Boss, false, 16, 9, -1, true, Kind::SinCleared, false, true, {}, -1},
        {"mid-boss, boss lost", EnemyType::MidBoss, true, 16, 9, 4, true, Kind::NextEnemy, false, true, {}, -1},
        {"mid-boss, story played",
         EnemyType::MidBoss,
         false,
         16,
         9,
         -1,
         false,
         Kind::ClearThenStory,
         false,
         true,
         {},
         9},
        {"mid-boss, story skipped",
         EnemyType::MidBoss,
         false,
         16,
         9,
         -1,
         true,
         Kind::NextEnemy,
         false,
         true,
         {"新たなストーリーが追加されました"},
         -1},
        {"mid-boss, next story ahead",
         EnemyType::MidBoss,
         false,
         16,
         -1,
         4,
         true,
         Kind::NextEnemy,
         false,
         true,
         {"次のストーリーまであと20体"},
         -1},
        {"mid-boss, story at the boss row",
         EnemyType::MidBoss,
         false,
         16,
         -1,
         5,
         true,
         Kind::NextEnemy,
         false,
         true,
         {"次のストーリーまであと40体"},
         -1},
        {"mid-boss, next story past the table",
         EnemyType::MidBoss,
         false,
         16,
         -1,
         9,
         true,
         Kind::NextEnemy,
         false,
         true,
         {},
         -1},
        {"tutorial's first boss fight",
         EnemyType::MidBoss,
         false,
         5,
         -1,
         -1,
         true,
         Kind::NextEnemy,
         true,
         true,
         {},
         -1},
        {"tutorial's last boss fight",
         EnemyType::MidBoss,
         false,
         6,
         9,
         4,
         true,
         Kind::TutorialStep,
         true,
         true,
         {},
         -1},
    };
    UserDataManager* user = UserDataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StageRow> rows(5);
        for (int i = 0; i < 5; ++i) rows[i].id = i + 1;
        rows[1].storyId = c.story2;
        rows[0].nextStory = c.nextStory;
        if (c.nextStory >= 1 && c.nextStory <= 5) rows[c.nextStory - 1].storyId = 11;
        writeStage(1, rows);
        user->setIsStorySkip(c.skip);
        for (const char* key : {"already_read_story_9", "already_read_story_11"})
            pf::KeyValueStore::instance().remove(key);
        place(1, 1, 10);
        PlaySceneDataManager::getInstance()->setIsLoseBoss(c.bossLost);
        const BattleKillRule::Outcome out = BattleKillRule::resolve(enemyOf(c.type, "0"), 99.f, 0);
        const BattleKillRule::Next n = BattleKillRule::next(out.place, c.route);
        EXPECT_EQ(n.kind, c.kind);
        EXPECT_EQ(n.advanceTutorial, c.advance);
        EXPECT_EQ(n.allowRare, c.allowRare);
        EXPECT_EQ(n.banners, c.banners);
        if (c.kind == Kind::ClearThenStory) {
            EXPECT_EQ(n.story.leave, Leave::StoryBeforeStage);
            EXPECT_EQ(n.story.storyId, c.storyId);
        }
        // Skipped, a story before the next stage counts as read; played, it is read when played.
        EXPECT_EQ(StoryDataManager::getInstance()->alreadyReadStory(9),
                  c.banners == std::vector<std::string>{"新たなストーリーが追加されました"});
    }
}

TEST_F(RulesTest, TheClearOfASinsBossLeadsWhereTheRouteSays) {
    struct Case {
        const char* what;
        int tsumi;
        bool older, skip;
        int story;
        Leave leave;
        int storyId;
        bool markedRead;
    };
    const Case cases[] = {
        {"the final trial", 8, false, true, 5, Leave::StoryFinalStage, 5, false},
        {"the final trial without a story", 8, false, false, -1, Leave::StoryEnding, 25, false},
        {"an older sin", 1, true, false, 5, Leave::StageSelectContinue, -1, false},
        {"the newest sin", 1, false, false, 5, Leave::StoryAfterStage, 5, false},
        {"the newest sin, stories skipped", 1, false, true, 5, Leave::StageSelectNext, -1, true},
        {"the newest sin without a story", 1, false, false, -1, Leave::StageSelectNext, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleKillRule::Place at;
        at.tsumi = ConstEnum::Tsumi(c.tsumi);
        at.type = EnemyType::Boss;
        at.row.stage = c.tsumi;
        at.row.id = 5;
        at.row.storyId = c.story;
        at.routeLength = 3;
        at.routeIndex = c.older ? 1 : 2;
        UserDataManager::getInstance()->setIsStorySkip(c.skip);
        pf::KeyValueStore::instance().remove("already_read_story_5");
        const BattleKillRule::Destination to = BattleKillRule::afterClear(at);
        EXPECT_EQ(to.leave, c.leave);
        EXPECT_EQ(to.storyId, c.storyId);
        EXPECT_EQ(StoryDataManager::getInstance()->alreadyReadStory(5), c.markedRead);
    }
}

}  // namespace
}  // namespace battle_test
