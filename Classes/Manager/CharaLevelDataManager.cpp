#include "Manager/CharaLevelDataManager.h"

#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"

const char* const CharaLevelDataManager::SERVER_FILE = "chara_level_data.json";
const char* const CharaLevelDataManager::CACHE_NAME = "cld";

CharaLevelDataManager::CharaLevelDataManager() { useLocal = true; }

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

void CharaLevelDataManager::load(const std::function<void()>& onSuccess,
                                 const std::function<void()>& onFailure) const
{
    _load(SERVER_FILE, CACHE_NAME, onSuccess, onFailure, rowSchema());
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
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    const JsonRow* row = table.firstRowWithInt("level", level);
    return row == nullptr ? CharaLevelData() : convert(*row);
}
