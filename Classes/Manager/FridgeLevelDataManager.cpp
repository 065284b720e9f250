/*
 * Serves the storehouse levels from a JSON table by way of the MasterTable base. rowSchema and
 * convert must name the same columns, since convert looks each value up by its key.
 */
#include "Manager/FridgeLevelDataManager.h"

const char* const FridgeLevelDataManager::SERVER_FILE = "fridge_level_data.json";
const char* const FridgeLevelDataManager::CACHE_NAME = "dlfid";

FridgeLevelDataManager::FridgeLevelDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

std::vector<FridgeLevelData> FridgeLevelDataManager::getDatas() const {
    return allRows();
}

FridgeLevelData FridgeLevelDataManager::getData(int level) const {
    return rowAt(level);
}

const JsonSchema& FridgeLevelDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"level", K::Int},
                                   {"storage", K::Int},
                                   {"require_levelup_coin", K::Int},
                                   {"require_levelup_apple", K::Int},
                                   {"require_levelup_time", K::Number}};
    return schema;
}

FridgeLevelData FridgeLevelDataManager::convert(const JsonRow& row) {
    // The two costs are neighbouring ints, coin before apple, so a swap would compile unnoticed.
    // Hours become seconds: 1.5 gives 1.5 * 60 * 60 = 5400.
    return FridgeLevelData(row.getInt("level"), row.getInt("storage"), row.getInt("require_levelup_coin"),
                           row.getInt("require_levelup_apple"),
                           JsonRow::toFloat(row.getDouble("require_levelup_time") * 60 * 60));
}
