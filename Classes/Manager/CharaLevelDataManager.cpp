#include "Manager/CharaLevelDataManager.h"

#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"

const char* const CharaLevelDataManager::SERVER_FILE = "chara_level_data.json";
const char* const CharaLevelDataManager::CACHE_NAME = "cld";

CharaLevelDataManager::CharaLevelDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& CharaLevelDataManager::rowSchema()
{
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"level", K::Int},
                                   {"weight", K::Number},
                                   {"levelup_weight", K::Number},
                                   {"skill_level", K::Int},
                                   {"require_levelup_apple", K::Int},
                                   {"require_levelup_diamond", K::Int},
                                   {"require_levelup_time", K::Number}};
    return schema;
}

CharaLevelData CharaLevelDataManager::convert(const JsonRow& row)
{
    const double hours = row.getDouble("require_levelup_time");
    const auto ability = ConstEnum::GodAbilityType::CharaLevelupShortening;
    const int abilityLevel = GodDataManager::getInstance()->getAbilityLevel(ability);
    const double shortening =
        GodAbilityTableDataManager::getInstance()->getData(static_cast<int>(ability)).getValue(abilityLevel);
    const double seconds = hours * (1.0 - shortening) * 60 * 60;
    return CharaLevelData(row.getInt("level"), row.getFloat("weight"), row.getFloat("levelup_weight"),
                          row.getInt("skill_level"), row.getInt("open_skill_level", 0),
                          row.getInt("require_levelup_apple"), row.getInt("require_levelup_diamond"),
                          JsonRow::toFloat(seconds));
}

CharaLevelData CharaLevelDataManager::getData(int level) const
{
    return rowWithInt("level", level);
}
