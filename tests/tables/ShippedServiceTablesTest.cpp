/*
 * Puts five served tables in place under their cache names and reads them, along with the shipped
 * stories, shop, help and tips, through their managers. Several tests compare the number of
 * entries a manager returns with the raw row count of the file, which reveals rows the manager
 * refused. The others check that numbers fit together, such as draw rates adding up to 100 and
 * roulette levels leading to one another. Editing a table can therefore fail a test here without
 * any code change.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Core/Const.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "Manager/HelpTableDataManager.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/RouletteTableDataManager.h"
#include "Manager/SerialTableDataManager.h"
#include "Manager/ShopTableDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TipsTableDataManager.h"
#include "TablesFixture.h"

namespace {

// The tables we ship and serve, read through their managers: every row must be
// usable, and the numbers must fit together.
class ShippedServiceTablesTest : public tables_fixture::TablesFixture {
protected:
    // The shop and help tables are not installed here; the tests that count their rows find the
    // files through resolve().
    void SetUp() override {
        TablesFixture::SetUp();
        installServerTable("gacha_table_data.json", "dtg");
        installServerTable("mission_table_data.json", "dtm");
        installServerTable("login_bonus_table_data.json", "dtbl");
        installServerTable("roulette_table_data.json", "dtr");
        installServerTable("serial_table_data.json", "dtsc");
    }
    // Rows in the file, counted without any schema, to compare with what the manager kept.
    static size_t rawRows(const std::string& path) {
        // Reading without a schema counts rows a manager would reject, so an equal count means
        // none was dropped.
        return JsonTable::parse(pf::Files::instance().readText(path)).size();
    }
};

TEST_F(ShippedServiceTablesTest, EveryStoryHasLines) {
    // Both ends are included, so the story ids must run without a gap from the first opening to
    // the ending.
    for (int id = Const::OPENDING_ID_0; id <= Const::ENDING_ID; ++id) {
        const std::vector<StoryData> lines = StoryDataManager::getInstance()->getStories(id);
        EXPECT_FALSE(lines.empty()) << "story " << id;
        EXPECT_EQ(lines.size(), rawRows(pf::Files::instance().resolve(StoryDataManager::fileName(id)))) << id;
        for (const StoryData& line : lines) {
            EXPECT_FALSE(line.text.empty()) << "story " << id;
        }
    }
}

TEST_F(ShippedServiceTablesTest, GachaGradesAllHaveLives) {
    for (ConstEnum::GachaMode mode : {ConstEnum::GachaMode::One, ConstEnum::GachaMode::Ticket}) {
        const std::vector<GachaTableData> rows = GachaTableDataManager::getInstance()->getDatas(mode);
        // Stops here on an empty table, because the loop below would have no row to check.
        ASSERT_FALSE(rows.empty());
        float total = 0;
        for (const GachaTableData& row : rows) {
            total += row.rate;
            // Lives are required for each listed grade, even one whose rate is 0.
            EXPECT_FALSE(CharaTableDataManager::getInstance()->getCharaIdsFromGrade(row.grade).empty())
                << "grade " << static_cast<int>(row.grade);
        }
        // The comparison allows for float rounding, so rates with fractions may still add up to
        // 100.
        EXPECT_FLOAT_EQ(total, 100.f);
    }
    for (int grade = 5; grade <= 7; ++grade) {
        EXPECT_FALSE(CharaTableDataManager::getInstance()
                         ->getCharaIdsFromGrade(static_cast<ConstEnum::CharaGrade>(grade))
                         .empty())
            << "a guaranteed draw needs lives of grade " << grade;
    }
    // The first draw's lives exist in the life table.
    for (int id : GachaTableDataManager::FIRST_GACHA_CHARA_IDS) {
        EXPECT_EQ(CharaTableDataManager::getInstance()->getData(id).id, id);
    }
}

TEST_F(ShippedServiceTablesTest, MissionsCoverEveryGodLevelAndUseKnownCounters) {
    const std::set<std::string> counters = {"boost", "roulette", "chain",  "enemy",
                                            "skill", "share",    "vivane", "complate"};
    std::set<std::string> everIssued;
    // These sample levels must together issue each template once. A new row whose level range
    // contains none of them, say 3 to 5, makes the final count too small until a level is added
    // here.
    for (int level : {1, 2, 6, 10, 11, 50}) {
        setGodLevel(level);
        const std::vector<MissionTableData> issued = MissionTableDataManager::getInstance()->getNewDatas();
        EXPECT_GE(issued.size(), 5u) << level;
        for (const MissionTableData& m : issued) {
            everIssued.insert(m.key);
            // The part before the first underscore selects the counter: "chain_5_3" gives "chain".
            // For "share" find() returns npos, and substr() then yields the whole key.
            EXPECT_EQ(counters.count(m.key.substr(0, m.key.find('_'))), 1u) << m.key;
            EXPECT_GE(m.needCount, 1) << m.key;
            EXPECT_GE(static_cast<int>(m.type), 1);
            EXPECT_LE(static_cast<int>(m.type), 8);
            EXPECT_FALSE(m.getDisplayTitle().empty());
            // A percent sign left in the finished title would mean a placeholder was not filled,
            // so shipped titles cannot use a literal one either.
            EXPECT_EQ(m.getDisplayTitle().find('%'), std::string::npos) << m.title;
        }
    }
    // The set holds keys, so two templates sharing a key would also fail here.
    EXPECT_EQ(everIssued.size(), rawRows(pf::Files::instance().writablePath() + "dtm"));
}

TEST_F(ShippedServiceTablesTest, FiveLoginDaysEachPayingSomething) {
    const std::vector<LoginBonusTableData> days = LoginBonusTableDataManager::getInstance()->getDatas();
    ASSERT_EQ(days.size(), 5u);
    // Days are numbered from 1, and getData() is asked by that number rather than by list
    // position.
    for (int day = 1; day <= 5; ++day) {
        const LoginBonusTableData row = LoginBonusTableDataManager::getInstance()->getData(day);
        EXPECT_EQ(row.day, day);
        EXPECT_GT(row.value, 0);
        EXPECT_FALSE(BounusData(row.item, row.value).getGetString().empty());
    }
}

TEST_F(ShippedServiceTablesTest, RouletteLevelsAreReachableAndWhole) {
    const RouletteTableDataManager& roulette = *RouletteTableDataManager::getInstance();
    // Only levels 1 to 3 are added up, so a row with another level number shows as a difference.
    EXPECT_EQ(rawRows(pf::Files::instance().writablePath() + "dtr"),
              roulette.getDatas(1).size() + roulette.getDatas(2).size() + roulette.getDatas(3).size());
    std::set<int> seen;
    // Walks the levels from 1, following each slot of type None to its next level. If level 1
    // leads to 2 and 2 leads to 3, the three are visited; a slot pointing back to 1 is stopped by
    // the set. The order of visits does not matter, as only the set is compared at the end.
    std::vector<int> queue = {1};
    while (!queue.empty()) {
        const int level = queue.back();
        queue.pop_back();
        if (!seen.insert(level).second) {
            continue;
        }
        const std::vector<RouletteTableData> slots = roulette.getDatas(level);
        // A slot leading to a level without rows is caught here, since that level comes back
        // empty.
        EXPECT_GE(slots.size(), 1u) << "level " << level;
        EXPECT_LE(slots.size(), 8u) << "level " << level;
        float total = 0;
        for (const RouletteTableData& slot : slots) {
            total += slot.rate;
            if (slot.type == ConstEnum::BounusItemType::None) {
                queue.push_back(slot.nextLevel);
            } else {
                EXPECT_GT(slot.value, 0);
            }
        }
        EXPECT_FLOAT_EQ(total, 100.f) << "level " << level;
    }
    // Each level must be reachable from the first, and no slot may lead outside the three.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(ShippedServiceTablesTest, GiftCodesShopHelpAndTips) {
    const SerialTableData code = SerialTableDataManager::getInstance()->getData("ARDELANE2026");
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.items.size(), 2u);
    EXPECT_EQ(rawRows(pf::Files::instance().writablePath() + "dtsc"), 3u);
    // The percent sign is part of the code and has to match literally.
    EXPECT_FALSE(SerialTableDataManager::getInstance()->getData("EDEN100%").isNull());

    const std::vector<ShopTableData> shop = ShopTableDataManager::getInstance()->getDatas();
    // getDatas() hides once-only packs already bought, so the counts agree only while the
    // fixture's user has bought none.
    EXPECT_EQ(shop.size(), rawRows(pf::Files::instance().resolve("dtsh")));
    std::set<std::string> products;
    for (const ShopTableData& row : shop) {
        EXPECT_GT(row.id, 0);
        EXPECT_GT(row.price, 0);
        EXPECT_FALSE(row.items.empty()) << row.id;
        // insert() reports false for a repeated product id. Uniqueness matters because a purchase
        // is matched to its pack by that id alone, as the next line does.
        EXPECT_TRUE(products.insert(row.productId).second) << row.productId;
        EXPECT_EQ(ShopTableDataManager::getInstance()->getDataFromProductId(row.productId).id, row.id);
    }

    const std::vector<HelpTableData> help = HelpTableDataManager::getInstance()->getDatas();
    EXPECT_EQ(help.size(), rawRows(pf::Files::instance().resolve("dth")));
    using D = TipsTableDataManager::Display;
    EXPECT_FALSE(TipsTableDataManager::getInstance()->getDatas(D::Eden).empty());
    EXPECT_FALSE(TipsTableDataManager::getInstance()->getDatas(D::Lose).empty());
}

}  // namespace
