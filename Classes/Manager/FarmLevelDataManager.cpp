#include "Manager/FarmLevelDataManager.h"

const char* const FarmLevelDataManager::SERVER_FILE = "farm_level_data.json";
const char* const FarmLevelDataManager::CACHE_NAME = "dlfar";

FarmLevelDataManager::FarmLevelDataManager() { useLocal = true; }

void FarmLevelDataManager::load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const
{
    _load(SERVER_FILE, CACHE_NAME, onSuccess, onFailure, rowSchema());
}

std::vector<FarmLevelData> FarmLevelDataManager::getDatas() const
{
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    std::vector<FarmLevelData> list;
    list.reserve(table.size());
    for (const auto& row : table.rows()) {
        list.push_back(convert(row));
    }
    return list;
}

FarmLevelData FarmLevelDataManager::getData(int level) const
{
    const JsonRow row = readTable(CACHE_NAME, rowSchema()).atPosition(level);
    return row.isObject() ? convert(row) : FarmLevelData();
}

const JsonSchema& FarmLevelDataManager::rowSchema()
{
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"level", K::Int},         {"max_value", K::Int},
                                   {"per_hour_value", K::Int}, {"per_min_value", K::Int},
                                   {"require_levelup_coin", K::Int}, {"require_levelup_time", K::Number}};
    return schema;
}

FarmLevelData FarmLevelDataManager::convert(const JsonRow& row)
{
    return FarmLevelData(row.getInt("level"), row.getInt("max_value"), row.getInt("per_hour_value"),
                         row.getInt("per_min_value"), row.getInt("require_levelup_coin"),
                         JsonRow::toFloat(row.getDouble("require_levelup_time") * 60 * 60));
}
