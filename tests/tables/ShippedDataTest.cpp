// The tables the app ships and the server folder the runner serves: every table loads
// whole through its manager and every id one table names exists in the other.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Core/BuildInfo.h"
#include "Core/Const.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/ChainTableDataManager.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/ConfigDataManager.h"
#include "Manager/EnemyTableDataManager.h"
#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/SkillLevelDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/SuicideTableDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/TrainerTableDataManager.h"
#include "TableFixture.h"
#include "base/Log.h"
#include "files/Files.h"

namespace {

const std::string kResources = ARDELANE_RESOURCE_DIR;
const std::string kServer = kResources + "/server/vivane/";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t rawRowCount(const std::string& path) {
    rapidjson::Document doc;
    doc.Parse(slurp(path).c_str());
    return !doc.HasParseError() && doc.IsObject() && doc.HasMember("data") && doc["data"].IsArray() ? doc["data"].Size()
                                                                                                    : 0;
}

// Reads the real resources; downloaded tables are put in place as a download would.
class ShippedDataTest : public tables_test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        pf::Files::instance().setResourceRoot(kResources);
        const std::pair<const char*, const char*> downloaded[] = {
            {"config_data.json", "figcon"},     {"god_level_data.json", "dog"},
            {"gacha_table_data.json", "dtg"},   {"login_bonus_table_data.json", "dtbl"},
            {"mission_table_data.json", "dtm"}, {"roulette_table_data.json", "dtr"},
            {"serial_table_data.json", "dtsc"}};
        for (const auto& [server, cache] : downloaded) {
            if (std::filesystem::exists(kServer + server)) {
                writeCache(cache, slurp(kServer + server));
            }
        }
        for (int s = 1; s <= 8; ++s) {
            writeCache(StageTableDataManager::cacheName(s), slurp(kServer + StageTableDataManager::serverFile(s)));
        }
    }
};

TEST_F(ShippedDataTest, EveryServedTableIsAGoodDownload) {
    for (const auto& entry : std::filesystem::directory_iterator(kServer)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_GT(rawRowCount(entry.path().string()), 0u);
    }
}

TEST_F(ShippedDataTest, LivesAreCompleteAndReferToExistingSkillsAndAutoAttacks) {
    pf::LogCapture log;
    auto* charas = CharaTableDataManager::getInstance();
    const pf::ValueList ids = charas->getCharaIds();
    ASSERT_GT(ids.size(), 0u);
    EXPECT_EQ(static_cast<size_t>(charas->getCharaCount()), ids.size());
    EXPECT_EQ(rawRowCount(kServer + "chara_table_data.json"), ids.size());

    std::set<int> all;
    std::map<int, int> perGrade;
    for (const auto& v : ids) {
        const int id = v.toInt();
        SCOPED_TRACE(id);
        EXPECT_TRUE(all.insert(id).second) << "duplicate id";
        const CharaTableData life = charas->getData(id);
        ASSERT_EQ(life.id, id);
        EXPECT_FALSE(life.name.empty());
        const int grade = static_cast<int>(life.grade);
        EXPECT_GE(grade, 1);
        EXPECT_LE(grade, 7);
        ++perGrade[grade];
        EXPECT_GE(static_cast<int>(life.type), 1);
        EXPECT_LE(static_cast<int>(life.type), 3);
        EXPECT_GE(static_cast<int>(life.attribute), 1);
        EXPECT_LE(static_cast<int>(life.attribute), 3);
        EXPECT_GT(life.attack, 0);
        EXPECT_FALSE(SkillTableDataManager::getInstance()->getData(life.skillType).isNull());
        EXPECT_FALSE(SuicideTableDataManager::getInstance()->getData(life.suicideType).isNull());
        // The grade index lists the life under its own grade.
        bool listed = false;
        for (const auto& g : charas->getCharaIdsFromGrade(life.grade)) {
            listed = listed || g.toInt() == id;
        }
        EXPECT_TRUE(listed);
    }
    size_t indexed = 0;
    for (int g = 1; g <= 7; ++g) {
        indexed += charas->getCharaIdsFromGrade(static_cast<ConstEnum::CharaGrade>(g)).size();
    }
    EXPECT_EQ(indexed, ids.size());

    // The first-run deck and the first draw.
    EXPECT_GE(perGrade[1], 3);
    EXPECT_GE(perGrade[2], 2);
    for (int id : GachaTableDataManager::FIRST_GACHA_CHARA_IDS) {
        EXPECT_TRUE(all.count(id)) << "first-draw life " << id;
    }
    for (int id : {39, 40, 41, 42, 43, 44, 47, 48, 49, 50, 51, 52, 54, 55, 59, 66, 68}) {
        EXPECT_TRUE(all.count(id)) << id;
    }
    // Every grade the gacha can draw has lives.
    for (auto mode : {ConstEnum::GachaMode::One, ConstEnum::GachaMode::Ticket}) {
        for (const auto& row : GachaTableDataManager::getInstance()->getDatas(mode)) {
            if (row.rate > 0) {
                EXPECT_GT(perGrade[static_cast<int>(row.grade)], 0) << "grade " << static_cast<int>(row.grade);
            }
        }
    }
    EXPECT_FALSE(log.contains("skipped"));
}

TEST_F(ShippedDataTest, EveryEnemyTheBattleCanAskForExists) {
    pf::LogCapture log;
    auto* enemies = EnemyTableDataManager::getInstance();
    auto expectEnemy = [&](int id, ConstEnum::EnemyType type) {
        const EnemyTableData e = enemies->getData(id, type);
        EXPECT_EQ(e.id, EnemyTableDataManager::storedId(id, type)) << id;
        EXPECT_FALSE(e.name.empty()) << id;
    };
    for (int id = 1; id <= 90; ++id) {
        expectEnemy(id, ConstEnum::EnemyType::Normal);
    }
    expectEnemy(Const::RARE_DIAMOND_ENEMY_ID, ConstEnum::EnemyType::Rare);
    for (int n = 0; n < 14; ++n) {
        expectEnemy(enemies->getMidBossId(n), ConstEnum::EnemyType::MidBoss);
    }
    for (int sin = 1; sin <= 8; ++sin) {
        expectEnemy(sin, ConstEnum::EnemyType::Boss);
    }
    EXPECT_EQ(rawRowCount(kServer + "enemy_table_data.json"), 90u + 1u + 14u + 8u);
    EXPECT_FALSE(log.contains("skipped"));
}

TEST_F(ShippedDataTest, StagesAreCompleteWithStoriesAndRewards) {
    pf::LogCapture log;
    auto* stages = StageTableDataManager::getInstance();
    std::map<int, int> namedBy;  // story id -> rows naming it
    for (int s = 1; s <= 8; ++s) {
        SCOPED_TRACE(s);
        const size_t rows = rawRowCount(kServer + StageTableDataManager::serverFile(s));
        ASSERT_GT(rows, 0u);
        // The battle's lessons open by the number of the enemy in the stage, ten enemies a
        // sub-stage: the roulette after enemy 60 and the god's abilities after enemy 70, in any
        // stage; in the first stage the guide says at enemy 251 that the sin's boss comes 50
        // enemies later, so that stage ends with its 300th enemy. The god's lesson opens at the
        // eighth sub-stage's first enemy, whose reward it names: a bronze card.
        if (s == 1) {
            EXPECT_EQ(rows, 30u) << "the first stage's boss is its 300th enemy";
        }
        EXPECT_GE(rows, 8u) << "too few sub-stages for the battle's lessons to open";
        EXPECT_EQ(stages->getData(s, 8).bonus.type, ConstEnum::BounusItemType::BronzeTicket)
            << "the god's lesson names a bronze card";
        EXPECT_EQ(stages->getMaxStageEnemyCount(s), static_cast<int>(rows) * Const::INTERVAL_BOSS);
        for (int id = 1; id <= static_cast<int>(rows); ++id) {
            const StageTableData d = stages->getData(s, id);
            ASSERT_EQ(d.id, id) << "sub-stages are numbered 1..rows";
            EXPECT_GT(d.enemy.hp, pf::BigInteger(0));
            EXPECT_GT(d.boss.hp, d.enemy.hp);
            EXPECT_EQ(d.boss.isBoss(), id == static_cast<int>(rows));
            EXPECT_FALSE(d.bonus.getGetString().empty()) << "reward kind " << static_cast<int>(d.bonus.type);
            if (d.hasStory()) {
                EXPECT_TRUE(pf::Files::instance().exists(kResources + "/data/s" + std::to_string(d.storyId)))
                    << "story " << d.storyId;
                ++namedBy[d.storyId];
            }
        }
    }
    // The ending follows the final trial on its own: no stage plays it as its story, and no
    // story is told by two rows.
    EXPECT_EQ(namedBy.count(Const::ENDING_ID), 0u);
    for (const auto& [story, rows] : namedBy) {
        EXPECT_GE(story, 2) << "story " << story;
        EXPECT_LE(story, 24) << "story " << story;
        EXPECT_EQ(rows, 1) << "story " << story;
    }
    EXPECT_FALSE(log.contains("skipped"));
}

TEST_F(ShippedDataTest, GrowthAndGardenTablesEndWhereTheRulesExpect) {
    pf::LogCapture log;
    // Life levels 1..n with the last one free of costs.
    int lastLevel = 0;
    for (int l = 1; !CharaLevelDataManager::getInstance()->getData(l).isNull(); ++l) {
        lastLevel = l;
    }
    ASSERT_GT(lastLevel, 1);
    EXPECT_TRUE(CharaLevelDataManager::getInstance()->getData(lastLevel).isMax());
    EXPECT_FALSE(CharaLevelDataManager::getInstance()->getData(lastLevel - 1).isMax());

    const auto attack = AttackLevelDataManager::getInstance()->getDatas(ConstEnum::CharaGrade::Star1);
    ASSERT_GT(attack.size(), 1u);
    for (int t = 1; t <= 3; ++t) {
        EXPECT_TRUE(attack.back().isMax(static_cast<ConstEnum::CharaType>(t)));
        EXPECT_FALSE(attack.front().isMax(static_cast<ConstEnum::CharaType>(t)));
    }
    EXPECT_GE(ChainTableDataManager::getInstance()->getDatas().size(), 25u);

    // Every skill level a life level reaches has its row, and every skill fills its text.
    for (int l = 1; l <= lastLevel; ++l) {
        const int skillLevel = CharaLevelDataManager::getInstance()->getData(l).skillLevel;
        EXPECT_FALSE(SkillLevelDataManager::getInstance()->getData(skillLevel).isNull()) << skillLevel;
    }
    for (int id = 1; !SkillTableDataManager::getInstance()->getData(id).isNull(); ++id) {
        const SkillTableData skill = SkillTableDataManager::getInstance()->getData(id);
        EXPECT_EQ(skill.values.size(), 10u);
        EXPECT_NE(skill.getDesc(1), skill.desc) << "skill " << id << " text has no placeholder";
    }

    // God abilities 1..10 in type order, each with a filled text.
    const auto abilities = GodAbilityTableDataManager::getInstance()->getDatas();
    ASSERT_EQ(abilities.size(), 10u);
    for (size_t i = 0; i < abilities.size(); ++i) {
        EXPECT_EQ(static_cast<int>(abilities[i].type), static_cast<int>(i) + 1);
        EXPECT_NE(abilities[i].getDesc(1), abilities[i].desc);
        EXPECT_FALSE(abilities[i].getStringValue(1).empty());
    }
    EXPECT_FLOAT_EQ(abilities[1].getValue(1), 0.f) << "no shortening before the first raise";

    // God levels ascending, ending in the top level.
    int previousRequire = 0;
    int level = 1;
    for (; !GodLevelDataManager::getInstance()->getData(level).isNull(); ++level) {
        const GodLevelData g = GodLevelDataManager::getInstance()->getData(level);
        EXPECT_EQ(g.levelupCharaLevel, previousRequire);
        if (g.isMax()) {
            break;
        }
        EXPECT_GT(g.requireLevelupCharaLevel, previousRequire);
        previousRequire = g.requireLevelupCharaLevel;
    }
    const GodLevelData top = GodLevelDataManager::getInstance()->getData(level);
    EXPECT_TRUE(top.isMax());
    EXPECT_TRUE(GodLevelDataManager::getInstance()->getData(level + 1).isNull());
    EXPECT_EQ(GodLevelDataManager::getInstance()->getDataFromTotalCharaLevelUp(1 << 30).level, level);
    // Facility caps the god levels allow exist in the facility tables.
    EXPECT_FALSE(FarmLevelDataManager::getInstance()->getData(top.farmLevel).isNull());
    EXPECT_FALSE(FridgeLevelDataManager::getInstance()->getData(top.fridgeLevel).isNull());
    EXPECT_FALSE(TrainerLevelDataManager::getInstance()->getData(top.trainerLevel).isNull());

    // Facilities by position, the last row free.
    auto checkFacility = [](const auto& rows) {
        ASSERT_GT(rows.size(), 1u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].level, static_cast<int>(i) + 1);
            EXPECT_EQ(rows[i].isMax(), i + 1 == rows.size());
        }
    };
    checkFacility(FarmLevelDataManager::getInstance()->getDatas());
    checkFacility(FridgeLevelDataManager::getInstance()->getDatas());
    checkFacility(TrainerLevelDataManager::getInstance()->getDatas());
    EXPECT_GE(TrainerTableDataManager::getInstance()->getCount(), 3);
    for (int i = 0; i < TrainerTableDataManager::getInstance()->getCount(); ++i) {
        EXPECT_GE(TrainerTableDataManager::getInstance()->getPrice(i), 0);
    }

    // The configuration lets this build through.
    EXPECT_EQ(ConfigDataManager::getInstance()->needVersionUp(BuildInfo::appVersionName()), 2);
    EXPECT_FALSE(ConfigDataManager::getInstance()->getAppUrl().empty());
    EXPECT_FALSE(log.contains("skipped"));
}

}  // namespace
