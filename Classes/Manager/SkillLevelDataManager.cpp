#include "Manager/SkillLevelDataManager.h"

const char* const SkillLevelDataManager::SERVER_FILE = "skill_level_data.json";
const char* const SkillLevelDataManager::CACHE_NAME = "dls";

SkillLevelDataManager::SkillLevelDataManager() { useLocal = true; }

const JsonSchema& SkillLevelDataManager::rowSchema()
{
    static const JsonSchema schema{{"level", JsonSchema::Kind::Int},
                                   {"require_levelup_coin", JsonSchema::Kind::Int}};
    return schema;
}

void SkillLevelDataManager::load(const std::function<void()>& onSuccess,
                                 const std::function<void()>& onFailure) const
{
    _load(SERVER_FILE, CACHE_NAME, onSuccess, onFailure, rowSchema());
}

SkillLevelData SkillLevelDataManager::convert(const JsonRow& row)
{
    return SkillLevelData(row.getInt("level"), row.getInt("require_levelup_coin"));
}

SkillLevelData SkillLevelDataManager::getData(int level) const
{
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    const JsonRow* row = table.firstRowWithInt("level", level);
    return row == nullptr ? SkillLevelData() : convert(*row);
}
