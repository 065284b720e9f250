/*
 * Defines the table's file and cache names, its two-integer row schema and the row conversion;
 * getData finds a row by its "level" value, not by its position.
 */
#include "Manager/SkillLevelDataManager.h"

const char* const SkillLevelDataManager::SERVER_FILE = "skill_level_data.json";
const char* const SkillLevelDataManager::CACHE_NAME = "dls";

SkillLevelDataManager::SkillLevelDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& SkillLevelDataManager::rowSchema() {
    // These keys must stay the ones that convert and getData read by.
    static const JsonSchema schema{{"level", JsonSchema::Kind::Int}, {"require_levelup_coin", JsonSchema::Kind::Int}};
    return schema;
}

SkillLevelData SkillLevelDataManager::convert(const JsonRow& row) {
    return SkillLevelData(row.getInt("level"), row.getInt("require_levelup_coin"));
}

SkillLevelData SkillLevelDataManager::getData(int level) const {
    return rowWithInt("level", level);
}
