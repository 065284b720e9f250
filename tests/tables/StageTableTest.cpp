// Stage rows, the boss by file position, the rare diamond enemy and colour factors.

#include <gtest/gtest.h>

#include "Manager/EnemyData.h"
#include "Manager/StageTableDataManager.h"
#include "TableFixture.h"

namespace {

// Builds one-line stage tables on top of TableTest, which gives every test an empty home and an
// empty resource folder, so the managers see no rows but the ones written here.
class StageTest : public tables_test::TableTest {
protected:
    // hp is pasted in as raw JSON, quotes included, so a caller can pass a bare number or null as
    // easily as a digit string. The default story of -1 stands for a stage without one.
    static std::string row(int id, const std::string& hp = "\"1000\"", int story = -1) {
        return "{\"id\":" + std::to_string(id) + ",\"story_id\":" + std::to_string(story) +
               ",\"next_story_stage_id\":9,\"bg_id\":2,\"field_id\":3,\"hp\":" + hp +
               ",\"drop_coin\":30,\"drop_item\":4,\"rate_drop_item\":2.5,\"boss_hp\":\"123456789012345678901234567890\","
               "\"boss_drop_coin\":500,\"boss_drop_item\":2,\"boss_rate_drop_item\":50,\"bonus_item_id\":2,"
               "\"bonus_item_value\":3}";
    }
    StageTableDataManager* stages() { return StageTableDataManager::getInstance(); }
};

TEST_F(StageTest, BossKindFollowsThePositionInTheFile) {
    // Stored out of id order: the row standing last (id 2) is the sin boss.
    writeCacheRows("dtst4", row(1) + "," + row(5, "\"1000\"", 7) + "," + row(3) + "," + row(4) + "," + row(2));
    for (int id = 1; id <= 5; ++id) {
        const StageTableData d = stages()->getData(4, id);
        EXPECT_EQ(d.stage, 4);
        EXPECT_EQ(d.id, id);
        // The kind comes from the row's place, not from its id: id 5 is the highest here and still
        // a mid boss, because id 2 closes the file.
        EXPECT_EQ(d.boss.isBoss(), id == 2) << id;
        EXPECT_EQ(d.boss.isMidBoss(), id != 2) << id;
        EXPECT_EQ(d.enemy.type, ConstEnum::EnemyType::Normal);
    }
    const StageTableData five = stages()->getData(4, 5);
    EXPECT_TRUE(five.hasStory());
    EXPECT_EQ(five.storyId, 7);
    EXPECT_EQ(five.enemy.hp.toString(), "1000");
    // Thirty digits exceed any 64-bit integer, so this holds only while hit points travel from the
    // JSON string to BigInteger without passing through a number type.
    EXPECT_EQ(five.boss.hp.toString(), "123456789012345678901234567890");
    EXPECT_FLOAT_EQ(five.enemy.rateDropItem, 2.5f);
    EXPECT_EQ(five.bonus.getGetString(), "ダイヤを3個\n取得しました");
    EXPECT_FALSE(stages()->getData(4, 1).hasStory());
    // Five rows give 50, and the single surviving row in the next test gives 10: ten enemies for
    // each row kept.
    EXPECT_EQ(stages()->getMaxStageEnemyCount(4), 50);
    EXPECT_EQ(stages()->debug_getLast(4).id, 2);
    EXPECT_TRUE(stages()->debug_getLast(4).boss.isBoss());
}

TEST_F(StageTest, MissingOrBrokenStagesAndRows) {
    const StageTableData none = stages()->getData(1, 1);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.storyId, 0);
    // A null row carries story id 0, and only a row with -1 reports no story, so check isNull()
    // before hasStory().
    EXPECT_TRUE(none.hasStory());
    EXPECT_TRUE(none.bonus.isNull());
    EXPECT_EQ(stages()->getMaxStageEnemyCount(1), 0);
    EXPECT_TRUE(stages()->debug_getLast(1).isNull());

    // Hit points that are not digits leave their row out, so they never become a number.
    const char* const badHp[] = {"1000", "\"1e3\"", "\"-5\"", "\" 12\"", "\"\"", "\"12abc\"", "null"};
    // The first entry is a bare 1000: even a valid number is refused unless it is a JSON string.
    for (const char* hp : badHp) {
        SCOPED_TRACE(hp);
        writeCacheRows("dtst2", row(1) + "," + row(2, hp));
        EXPECT_TRUE(stages()->getData(2, 2).isNull());
        // The good row is now the last one and so the sin boss.
        EXPECT_TRUE(stages()->getData(2, 1).boss.isBoss());
        EXPECT_EQ(stages()->getMaxStageEnemyCount(2), 10);
    }
}

TEST_F(StageTest, RareDiamondEnemy) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"1000", 4, "3000"}, {"1001", 4, "3003"}, {"0", 0, "0"}, {"99999999999999999999", 7, "299999999999999999997"}};
    // Hit points are tripled exactly (1001 becomes 3003, and the 20-digit value gains a digit),
    // the diamonds are kept, coins drop to 0 and the drop rate is a certain 100.
    for (const auto& [hp, diamonds, rareHp] : cases) {
        StageEnemyData base(pf::BigInteger::fromString(hp), 30, diamonds, 2.f, ConstEnum::EnemyType::MidBoss);
        const StageEnemyData rare = StageEnemyData::getRareDiamondStageEnemyData(base);
        EXPECT_EQ(rare.hp.toString(), rareHp);
        EXPECT_EQ(rare.dropCoin, 0);
        EXPECT_EQ(rare.dropItem, diamonds);
        EXPECT_FLOAT_EQ(rare.rateDropItem, 100.f);
        EXPECT_EQ(rare.type, ConstEnum::EnemyType::Rare);
    }
}

TEST_F(StageTest, EnemyDataFromAnEntryAndColourFactors) {
    EnemyData enemy = EnemyData::getNull();
    enemy.id = 12;
    StageEnemyData entry(pf::BigInteger(500), 10, 1, 5.f, ConstEnum::EnemyType::Boss);
    enemy.setStageEnemyData(entry, ConstEnum::Attribute::Green);
    enemy.hp -= pf::BigInteger(200);
    // Applying the entry again refills the enemy: 500 less 200 leaves 300, and the second call
    // brings hp back to maxHp while the id stays 12.
    enemy.setStageEnemyData(entry, ConstEnum::Attribute::Green);
    EXPECT_EQ(enemy.hp, enemy.maxHp);
    EXPECT_EQ(enemy.id, 12);
    EXPECT_TRUE(enemy.isBoss());
    EXPECT_TRUE(enemy.needTimeLimit());
    EXPECT_FALSE(EnemyData::getNull().needTimeLimit());

    // rows: attacker 0..3; columns: enemy 0..3
    const float expected[4][4] = {
        {1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 0.8f, 1.2f}, {1.f, 1.2f, 1.f, 0.8f}, {1.f, 0.8f, 1.2f, 1.f}};
    // Attribute 0 is neutral both ways and equal colours give 1. The others form a ring: 1 beats
    // 3, 3 beats 2 and 2 beats 1 at 1.2, with 0.8 in the opposite direction.
    for (int attacker = 0; attacker < 4; ++attacker) {
        for (int target = 0; target < 4; ++target) {
            EnemyData e;
            e.attribute = static_cast<ConstEnum::Attribute>(target);
            EXPECT_FLOAT_EQ(e.getAttributeAttackRate(static_cast<ConstEnum::Attribute>(attacker)),
                            expected[attacker][target])
                << attacker << " vs " << target;
        }
    }
}

}  // namespace
