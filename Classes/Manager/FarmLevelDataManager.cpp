/*
 * Serves the apple tree levels from a JSON table by way of the MasterTable base. rowSchema names
 * the columns, convert turns one row into a FarmLevelData, and the two lookups pass straight to
 * the base.
 */
#include "Manager/FarmLevelDataManager.h"

const char* const FarmLevelDataManager::SERVER_FILE = "farm_level_data.json";
const char* const FarmLevelDataManager::CACHE_NAME = "dlfar";

FarmLevelDataManager::FarmLevelDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

std::vector<FarmLevelData> FarmLevelDataManager::getDatas() const {
    return allRows();
}

FarmLevelData FarmLevelDataManager::getData(int level) const {
    return rowAt(level);
}

const JsonSchema& FarmLevelDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"level", K::Int},
                                   {"max_value", K::Int},
                                   {"per_hour_value", K::Int},
                                   {"per_min_value", K::Int},
                                   {"require_levelup_coin", K::Int},
                                   {"require_levelup_time", K::Number}};
    return schema;
}

FarmLevelData FarmLevelDataManager::convert(const JsonRow& row) {
    // The column counts hours and the record keeps seconds: 0.5 becomes 0.5 * 60 * 60 = 1800. The
    // product is formed in double and narrowed to float last.
    return FarmLevelData(row.getInt("level"), row.getInt("max_value"), row.getInt("per_hour_value"),
                         row.getInt("per_min_value"), row.getInt("require_levelup_coin"),
                         JsonRow::toFloat(row.getDouble("require_levelup_time") * 60 * 60));
}
