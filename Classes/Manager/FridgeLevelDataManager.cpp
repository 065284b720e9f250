#include "Manager/FridgeLevelDataManager.h"

const char* const FridgeLevelDataManager::SERVER_FILE = "fridge_level_data.json";
const char* const FridgeLevelDataManager::CACHE_NAME = "dlfid";

FridgeLevelDataManager::FridgeLevelDataManager() { useLocal = true; }

void FridgeLevelDataManager::load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const
{
    _load(SERVER_FILE, CACHE_NAME, onSuccess, onFailure, rowSchema());
}

std::vector<FridgeLevelData> FridgeLevelDataManager::getDatas() const
{
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    std::vector<FridgeLevelData> list;
    list.reserve(table.size());
    for (const auto& row : table.rows()) {
        list.push_back(convert(row));
    }
    return list;
}

FridgeLevelData FridgeLevelDataManager::getData(int level) const
{
    const JsonRow row = readTable(CACHE_NAME, rowSchema()).atPosition(level);
    return row.isObject() ? convert(row) : FridgeLevelData();
}

const JsonSchema& FridgeLevelDataManager::rowSchema()
{
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"level", K::Int},
                                   {"storage", K::Int},
                                   {"require_levelup_coin", K::Int},
                                   {"require_levelup_apple", K::Int},
                                   {"require_levelup_time", K::Number}};
    return schema;
}

FridgeLevelData FridgeLevelDataManager::convert(const JsonRow& row)
{
    return FridgeLevelData(row.getInt("level"), row.getInt("storage"), row.getInt("require_levelup_coin"),
                           row.getInt("require_levelup_apple"),
                           JsonRow::toFloat(row.getDouble("require_levelup_time") * 60 * 60));
}
