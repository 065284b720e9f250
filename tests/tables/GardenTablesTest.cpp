// God levels, god abilities, the three facility tables and the machine prices.

#include <gtest/gtest.h>

#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/TrainerTableDataManager.h"
#include "TableFixture.h"

namespace {

class GardenTest : public tables_test::TableTest {
protected:
    static std::string god(int level, int from, int to, const std::string& extra = "") {
        return "{\"level\":" + std::to_string(level) + ",\"max_coin\":" + std::to_string(level * 100) +
               ",\"trainer_level\":1,\"fridge_level\":2,\"farm_level\":3,\"levelup_chara_level\":" +
               std::to_string(from) + ",\"require_levelup_chara_level\":" + std::to_string(to) + extra + "}";
    }
    static GodAbilityTableData ability(const std::string& target, float value, const std::string& desc, int type = 1,
                                       std::vector<int> costs = {5, 5, 0, 5, 5, 5, 5, 5, 5, 5}) {
        return GodAbilityTableData(static_cast<ConstEnum::GodAbilityType>(type), ConstEnum::CurrencyType::Gold, "n",
                                   target, desc, std::vector<float>(10, value), std::move(costs));
    }
};

TEST_F(GardenTest, GodLevelFromTotalLevelUps) {
    writeCacheRows("dog", god(1, 0, 10, ",\"open_farm_level\":2") + "," + god(2, 10, 30, ",\"open_farm_level\":\"3\"") +
                              "," + god(3, 30, 0));
    auto* levels = GodLevelDataManager::getInstance();
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {100000, 3}, {-5, 1}};
    for (const auto& [total, level] : cases) {
        EXPECT_EQ(levels->getDataFromTotalCharaLevelUp(total).level, level) << total;
    }
    EXPECT_EQ(levels->getData(1).openFarmLevel, 2);
    EXPECT_EQ(levels->getData(2).openFarmLevel, 0);
    EXPECT_EQ(levels->getData(2).maxCoin, 200);
    EXPECT_TRUE(levels->getData(3).isMax());
    EXPECT_FALSE(levels->getData(2).isMax());
    EXPECT_TRUE(levels->getData(4).isNull());

    writeCacheRows("dog", god(1, 0, 10) + "," + god(2, 10, 30));
    EXPECT_TRUE(levels->getDataFromTotalCharaLevelUp(31).isNull());
}

TEST_F(GardenTest, AbilityTexts) {
    struct Case {
        GodAbilityTableData data;
        const char* value;
        const char* desc;
    };
    const Case cases[] = {
        {ability("percent", 0.15f, "%d%%短縮"), "15%", "15%短縮"},
        // Rounded to whole per cent: the float products are 209.99998 and 28.999998.
        {ability("percent", 2.1f, "攻撃力%d%%"), "210%", "攻撃力210%"},
        {ability("percent", 0.29f, "%d%%短縮"), "29%", "29%短縮"},
        {ability("multiple", 40.f, "%.1f体/秒"), "1.5体/秒", "1.5体/秒"},
        {ability("multiple", 0.f, "%.1f体/秒"), "", ""},
        {ability("multiple", -2.f, "%.1f体/秒"), "", ""},
        {ability("second", 12.7f, "%d秒のびる"), "12秒", "12秒のびる"},
        {ability("count", 3e30f, "%d"), "2147483647秒", "2147483647"},
        {ability("percent", 0.5f, "%s%s%n"), "50%", "50%s%n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.levelupTarget + " " + c.data.desc);
        EXPECT_EQ(c.data.getStringValue(1), c.value);
        EXPECT_EQ(c.data.getDesc(1), c.desc);
        EXPECT_EQ(c.data.getStringValue(11), "");
        EXPECT_EQ(c.data.getDesc(0), "");
    }
}

TEST_F(GardenTest, AbilityCostsAndMaxLevel) {
    const GodAbilityTableData plain = ability("percent", 0.1f, "", 3);
    EXPECT_EQ(plain.getRequireLevelUp(1), 5);
    EXPECT_EQ(plain.getRequireLevelUp(3), 0);
    EXPECT_EQ(plain.getRequireLevelUp(11), 0);
    EXPECT_EQ(plain.getRequireLevelUp(0), 0);
    EXPECT_TRUE(plain.isMaxLevel(3));
    EXPECT_FALSE(plain.isMaxLevel(2));
    EXPECT_TRUE(plain.isMaxLevel(10));
    EXPECT_TRUE(plain.isMaxLevel(0));
    EXPECT_TRUE(plain.isMaxLevel(-1));
    const GodAbilityTableData exchange = ability("count", 1.f, "", 9, {7, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(exchange.getRequireLevelUp(5), 7);
    EXPECT_EQ(exchange.getRequireLevelUp(99), 7);
    const GodAbilityTableData none;
    EXPECT_TRUE(none.isMaxLevel(1));
    EXPECT_EQ(none.getRequireLevelUp(1), 0);
    EXPECT_EQ(none.currency, ConstEnum::CurrencyType::Gold);
}

TEST_F(GardenTest, AbilityRowsByPosition) {
    std::string rows;
    for (int id : {5, 2}) {  // ids deliberately not the positions
        std::string r = "{\"id\":" + std::to_string(id) +
                        R"(,"currency_type":2,"name":"a","levelup_target":"percent","desc":"%d%%")";
        for (int n = 1; n <= 10; ++n) {
            r += ",\"level_" + std::to_string(n) + "\":" + std::to_string(n) + ",\"require_levelup_" +
                 std::to_string(n) + "\":" + std::to_string(n);
        }
        rows += (rows.empty() ? "" : ",") + r + "}";
    }
    writeResourceRows("dtag", rows);
    auto* abilities = GodAbilityTableDataManager::getInstance();
    EXPECT_EQ(static_cast<int>(abilities->getData(1).type), 5);
    EXPECT_EQ(static_cast<int>(abilities->getData(2).type), 2);
    EXPECT_EQ(abilities->getData(2).currency, ConstEnum::CurrencyType::Silver);
    EXPECT_FLOAT_EQ(abilities->getData(1).getValue(4), 4.f);
    EXPECT_TRUE(abilities->getData(3).isNull());
    EXPECT_TRUE(abilities->getData(0).isNull());
    EXPECT_EQ(abilities->getDatas().size(), 2u);
}

TEST_F(GardenTest, FacilityTablesByPositionWithHoursInSeconds) {
    writeResourceRows(
        "dlfar",
        R"({"level":1,"max_value":30,"per_hour_value":6,"per_min_value":1,"require_levelup_coin":500,"require_levelup_time":1.5},
                                  {"level":2,"max_value":60,"per_hour_value":12,"per_min_value":2,"require_levelup_coin":0,"require_levelup_time":0})");
    writeResourceRows(
        "dlfid",
        R"({"level":1,"storage":100,"require_levelup_coin":400,"require_levelup_apple":20,"require_levelup_time":0.5},
                                  {"level":2,"storage":400,"require_levelup_coin":0,"require_levelup_apple":0,"require_levelup_time":0})");
    writeResourceRows(
        "dlt",
        R"({"level":1,"max_chara_level":5,"require_levelup_coin":600,"require_levelup_apple":30,"require_levelup_time":2},
                                {"level":2,"max_chara_level":10,"require_levelup_coin":0,"require_levelup_apple":0,"require_levelup_time":1.5})");
    auto* farm = FarmLevelDataManager::getInstance();
    EXPECT_FLOAT_EQ(farm->getData(1).requireLevelupTime, 5400.f);
    EXPECT_EQ(farm->getData(1).perMinValue, 1);
    EXPECT_TRUE(farm->getData(2).isMax());
    EXPECT_TRUE(farm->getData(3).isNull());
    EXPECT_TRUE(farm->getData(0).isNull());
    EXPECT_EQ(farm->getDatas().size(), 2u);

    auto* fridge = FridgeLevelDataManager::getInstance();
    EXPECT_EQ(fridge->getData(2).storage, 400);
    EXPECT_FLOAT_EQ(fridge->getData(1).requireLevelupTime, 1800.f);
    EXPECT_TRUE(fridge->getData(3).isNull());

    // Trainer hours are whole: a fractional value leaves the row out.
    auto* trainer = TrainerLevelDataManager::getInstance();
    EXPECT_FLOAT_EQ(trainer->getData(1).requireLevelupTime, 7200.f);
    EXPECT_EQ(trainer->getData(1).maxCharaLevel, 5);
    EXPECT_TRUE(trainer->getData(2).isNull());
    EXPECT_EQ(trainer->getDatas().size(), 1u);
}

TEST_F(GardenTest, MachinePrices) {
    auto* prices = TrainerTableDataManager::getInstance();
    EXPECT_EQ(prices->getPrice(0), -1);  // no table at all
    writeResourceRows("dtt", R"({"price":0},{"price":300},{"price":500})");
    const std::pair<int, int> cases[] = {{0, 0},  {1, 300}, {2, 500},
                                         {3, -1}, {-1, -1}, {std::numeric_limits<int>::max(), -1}};
    for (const auto& [index, price] : cases) {
        EXPECT_EQ(prices->getPrice(index), price) << index;
    }
}

}  // namespace
