// The life growth tables: attack levels, life levels with god ability 2, chain, skills,
// skill levels and auto-attack.

#include <gtest/gtest.h>

#include "Manager/AttackLevelDataManager.h"
#include "Manager/ChainTableDataManager.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/SkillLevelDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/SuicideTableDataManager.h"
#include "TableFixture.h"
#include "store/KeyValueStore.h"

namespace {

class GrowthTest : public tables_test::TableTest {
protected:
    // God ability 2 (life level-up shortening) with these values for levels 1..10.
    void writeAbility2(const std::string& values) {
        std::string row2 = R"({"id":2,"currency_type":3,"name":"a","levelup_target":"percent","desc":"%d%%")";
        std::string filler = R"({"id":1,"currency_type":3,"name":"a","levelup_target":"percent","desc":"%d%%")";
        std::vector<std::string> v;
        size_t start = 0;
        for (int n = 1; n <= 10; ++n) {
            const size_t comma = values.find(',', start);
            const std::string value = values.substr(start, comma - start);
            start = comma == std::string::npos ? values.size() : comma + 1;
            row2 +=
                ",\"level_" + std::to_string(n) + "\":" + value + ",\"require_levelup_" + std::to_string(n) + "\":1";
            filler += ",\"level_" + std::to_string(n) + "\":0,\"require_levelup_" + std::to_string(n) + "\":1";
        }
        writeResourceRows("dtag", filler + "}," + row2 + "}");
    }
};

TEST_F(GrowthTest, LifeLevelTimeIsShortenedByTheCurrentAbilityLevel) {
    writeAbility2("0,0.2,0.5,0,0,0,0,0,0,0");
    writeResourceRows("cld", R"({"level":1,"weight":1.5,"levelup_weight":1.6,"skill_level":2,
                                 "require_levelup_apple":10,"require_levelup_diamond":1,"require_levelup_time":1},
                                {"level":2,"weight":2,"levelup_weight":2.1,"skill_level":3,"open_skill_level":"3",
                                 "require_levelup_apple":0,"require_levelup_diamond":0,"require_levelup_time":1.5},
                                {"level":3,"weight":2,"levelup_weight":2.1,"skill_level":3,"open_skill_level":4,
                                 "require_levelup_apple":0,"require_levelup_diamond":0,"require_levelup_time":0})");
    auto* god = GodDataManager::getInstance();
    auto* levels = CharaLevelDataManager::getInstance();
    const std::pair<int, float> cases[] = {{1, 3600.f}, {2, 2880.f}, {3, 1800.f}, {11, 3600.f}};
    for (const auto& [abilityLevel, seconds] : cases) {
        god->setAbilityLevel(ConstEnum::GodAbilityType::CharaLevelupShortening, abilityLevel);
        EXPECT_FLOAT_EQ(levels->getData(1).requireLevelupTime, seconds) << abilityLevel;
    }
    const CharaLevelData one = levels->getData(1);
    EXPECT_FLOAT_EQ(one.weight, 1.5f);
    EXPECT_EQ(one.skillLevel, 2);
    EXPECT_EQ(one.openSkillLevel, 0);
    EXPECT_FALSE(one.isMax());
    EXPECT_EQ(levels->getData(2).openSkillLevel, 0);  // text is no integer
    EXPECT_EQ(levels->getData(3).openSkillLevel, 4);
    EXPECT_TRUE(levels->getData(2).isMax());
    EXPECT_TRUE(levels->getData(4).isNull());
    god->setAbilityLevel(ConstEnum::GodAbilityType::CharaLevelupShortening, 1);
}

TEST_F(GrowthTest, AReplacedAbilityTableShortensTheWaitAfresh) {
    writeAbility2("0.25,0.25,0,0,0,0,0,0,0,0");
    writeResourceRows("cld", R"({"level":1,"weight":1,"levelup_weight":1.1,"skill_level":1,
                                 "require_levelup_apple":1,"require_levelup_diamond":0,"require_levelup_time":1})");
    auto* god = GodDataManager::getInstance();
    auto* levels = CharaLevelDataManager::getInstance();
    god->setAbilityLevel(ConstEnum::GodAbilityType::CharaLevelupShortening, 1);
    EXPECT_FLOAT_EQ(levels->getData(1).requireLevelupTime, 2700.f);
    // A downloaded table, written through the file service: the next row read uses it.
    writeAbility2("0.5,0.5,0,0,0,0,0,0,0,0");
    EXPECT_FLOAT_EQ(levels->getData(1).requireLevelupTime, 1800.f);
    // Cleared caches read the table again too.
    BaseLoadDataManager::clearDocumentCache();
    EXPECT_FLOAT_EQ(levels->getData(1).requireLevelupTime, 1800.f);
    // A raised level in the same step counts at once.
    god->setAbilityLevel(ConstEnum::GodAbilityType::CharaLevelupShortening, 3);
    EXPECT_FLOAT_EQ(levels->getData(1).requireLevelupTime, 3600.f);
    god->setAbilityLevel(ConstEnum::GodAbilityType::CharaLevelupShortening, 1);
}

TEST_F(GrowthTest, AttackLevelColumnsAndBounds) {
    writeResourceRows("dla", R"({"level":1,"weight_1":1.0,"level_up_value_1":0.1,"weight_2":1.1,"level_up_value_2":0.2,
                                 "weight_3":1.2,"level_up_value_3":0,"require_levelup_coin_1":10,"require_levelup_coin_2":20,
                                 "require_levelup_coin_3":1234.9,"require_levelup_coin_4":40,"require_levelup_coin_5":50,
                                 "require_levelup_coin_6":60,"require_levelup_coin_7":1e12},
                                {"level":2,"weight_1":1.0})");
    auto* attack = AttackLevelDataManager::getInstance();
    const AttackLevelData row = attack->getData(1, ConstEnum::CharaGrade::Star1);
    EXPECT_DOUBLE_EQ(row.getWeight(ConstEnum::CharaType::Type2), 1.1);
    EXPECT_DOUBLE_EQ(row.getLevelUpValues(ConstEnum::CharaType::Type1), 0.1);
    EXPECT_TRUE(row.isMax(ConstEnum::CharaType::Type3));
    EXPECT_FALSE(row.isMax(ConstEnum::CharaType::Type1));
    EXPECT_EQ(row.getRequireLevelupCoin(ConstEnum::CharaGrade::Star3), 1234);
    EXPECT_EQ(row.getRequireLevelupCoin(ConstEnum::CharaGrade::Star7), std::numeric_limits<int>::max());
    EXPECT_EQ(row.getRequireLevelupCoin(ConstEnum::CharaGrade::None), 0);
    EXPECT_EQ(row.getRequireLevelupCoin(static_cast<ConstEnum::CharaGrade>(8)), 0);
    EXPECT_DOUBLE_EQ(row.getWeight(static_cast<ConstEnum::CharaType>(4)), 0.0);
    // The incomplete second row is left out; the default record answers 0 everywhere.
    EXPECT_EQ(attack->getDatas(ConstEnum::CharaGrade::Star1).size(), 1u);
    const AttackLevelData none = attack->getData(2, ConstEnum::CharaGrade::Star1);
    EXPECT_TRUE(none.isNull());
    EXPECT_DOUBLE_EQ(none.getWeight(ConstEnum::CharaType::Type1), 0.0);
    EXPECT_TRUE(none.isMax(ConstEnum::CharaType::Type1));
}

TEST_F(GrowthTest, ChainByPosition) {
    writeResourceRows("dtch", R"({"count":1,"weight":1},{"count":2,"weight":1.2},{"count":3,"weight":1.5},
                                 {"count":4,"weight":2},{"count":5,"weight":3})");
    auto* chain = ChainTableDataManager::getInstance();
    const std::tuple<int, int, float> cases[] = {{1, 1, 1.f}, {3, 3, 1.5f}, {5, 5, 3.f},
                                                 {6, 0, 1.f}, {0, 0, 1.f},  {-3, 0, 1.f}};
    for (const auto& [n, count, weight] : cases) {
        const ChainTableData d = chain->getData(n);
        EXPECT_EQ(d.count, count) << n;
        EXPECT_FLOAT_EQ(d.weight, weight) << n;
    }
    EXPECT_EQ(chain->getDatas().size(), 5u);
}

TEST_F(GrowthTest, SkillValuesAndDescriptions) {
    std::string row =
        R"({"id":3,"name":"s","desc":"攻撃力%.1f倍 100%","effect":"percent","levelup_target":"percent","charge":20)";
    std::string evil =
        R"({"id":4,"name":"e","desc":"%s%s%n%d","effect":"percent","levelup_target":"percent","charge":20)";
    for (int n = 1; n <= 10; ++n) {
        row += ",\"level_" + std::to_string(n) + "\":" + std::to_string(1 + n * 0.5);
        evil += ",\"level_" + std::to_string(n) + "\":" + std::to_string(n);
    }
    writeResourceRows("dts", row + "}," + evil + "}");
    const SkillTableData skill = SkillTableDataManager::getInstance()->getData(3);
    EXPECT_EQ(skill.charge, 20);
    EXPECT_FLOAT_EQ(skill.getValue(1), 1.5f);
    EXPECT_FLOAT_EQ(skill.getValue(0), 0.f);
    EXPECT_FLOAT_EQ(skill.getValue(11), 0.f);
    EXPECT_EQ(skill.getDesc(2), "攻撃力2.0倍 100%");
    EXPECT_EQ(skill.getDesc(11), "");
    EXPECT_EQ(SkillTableDataManager::getInstance()->getData(4).getDesc(3), "3%s%n%d");
    EXPECT_TRUE(SkillTableDataManager::getInstance()->getData(5).isNull());
}

TEST_F(GrowthTest, SkillLevelAndAutoAttack) {
    writeResourceRows("dls", R"({"level":1,"require_levelup_coin":100},{"level":2,"require_levelup_coin":400})");
    EXPECT_EQ(SkillLevelDataManager::getInstance()->getData(2).requireLevelupCoin, 400);
    EXPECT_TRUE(SkillLevelDataManager::getInstance()->getData(3).isNull());

    writeResourceRows("dtsu", R"({"type":1,"frame":120,"rate_attack":150,"rate_coin":2},
                                 {"type":2,"frame":60,"rate_attack":1e300,"rate_coin":-1e300})");
    const SuicideTableData auto1 = SuicideTableDataManager::getInstance()->getData(1);
    EXPECT_EQ(auto1.frame, 120);
    EXPECT_FLOAT_EQ(auto1.rateAttack, 1.5f);
    EXPECT_FLOAT_EQ(auto1.rateCoin, 2.f);
    const SuicideTableData huge = SuicideTableDataManager::getInstance()->getData(2);
    EXPECT_FLOAT_EQ(huge.rateAttack, std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(huge.rateCoin, -std::numeric_limits<float>::max());
    EXPECT_TRUE(SuicideTableDataManager::getInstance()->getData(3).isNull());
}

}  // namespace
