/*
 * Reads the god's abilities from a JSON table by way of the MasterTable base. The ten levels lie
 * in numbered columns of each row; rowSchema declares them and convert gathers them into two
 * vectors, one of values and one of costs.
 */
#include "Manager/GodAbilityTableDataManager.h"

const char* const GodAbilityTableDataManager::SERVER_FILE = "god_ability_table_data.json";
const char* const GodAbilityTableDataManager::CACHE_NAME = "dtag";

GodAbilityTableDataManager::GodAbilityTableDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& GodAbilityTableDataManager::rowSchema() {
    // The lambda lets a loop build the schema while it stays const; it runs once, on the first
    // call. Five fixed columns and ten pairs make 25.
    static const JsonSchema schema = [] {
        using K = JsonSchema::Kind;
        JsonSchema s{{"id", K::Int},
                     {"currency_type", K::Int},
                     {"name", K::String},
                     {"levelup_target", K::String},
                     {"desc", K::String}};
        for (int n = 1; n <= 10; ++n) {
            s.add("level_" + std::to_string(n), K::Number);
            s.add("require_levelup_" + std::to_string(n), K::Int);
        }
        return s;
    }();
    return schema;
}

GodAbilityTableData GodAbilityTableDataManager::convert(const JsonRow& row) {
    // The key lists are built once and reused for every row. Their prefixes and count must match
    // the columns declared in rowSchema.
    static const auto levelKeys = numberedKeys("level_", 10);
    static const auto costKeys = numberedKeys("require_levelup_", 10);
    std::vector<float> values;
    std::vector<int> costs;
    values.reserve(10);
    costs.reserve(10);
    for (size_t i = 0; i < 10; ++i) {
        // Index 0 holds level 1, the offset the level lookups in GodAbilityTableData subtract.
        values.push_back(row.getFloat(levelKeys[i]));
        costs.push_back(row.getInt(costKeys[i]));
    }
    return GodAbilityTableData(static_cast<ConstEnum::GodAbilityType>(row.getInt("id")),
                               static_cast<ConstEnum::CurrencyType>(row.getInt("currency_type", 1)),
                               row.getString("name"), row.getString("levelup_target"), row.getString("desc"),
                               std::move(values), std::move(costs));
}

std::vector<GodAbilityTableData> GodAbilityTableDataManager::getDatas() const {
    return allRows();
}

GodAbilityTableData GodAbilityTableDataManager::getData(int type) const {
    // The ability number is used as a position, not matched against the id column, so the row
    // order in the table must follow the ability numbers.
    return rowAt(type);
}
