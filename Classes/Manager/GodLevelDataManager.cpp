#include "Manager/GodLevelDataManager.h"

const char* const GodLevelDataManager::SERVER_FILE = "god_level_data.json";
const char* const GodLevelDataManager::CACHE_NAME = "dog";

GodLevelDataManager::GodLevelDataManager()
    : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Downloaded, EmptyRows::Refused) {}

const JsonSchema& GodLevelDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"level", K::Int},
                                   {"max_coin", K::Int},
                                   {"trainer_level", K::Int},
                                   {"fridge_level", K::Int},
                                   {"farm_level", K::Int},
                                   {"levelup_chara_level", K::Int},
                                   {"require_levelup_chara_level", K::Int}};
    return schema;
}

GodLevelData GodLevelDataManager::convert(const JsonRow& row) {
    return GodLevelData(row.getInt("level"), row.getInt("max_coin"), row.getInt("trainer_level"),
                        row.getInt("open_trainer_level", 0), row.getInt("fridge_level"),
                        row.getInt("open_fridge_level", 0), row.getInt("farm_level"), row.getInt("open_farm_level", 0),
                        row.getInt("levelup_chara_level"), row.getInt("require_levelup_chara_level"));
}

GodLevelData GodLevelDataManager::getData(int level) const {
    return rowWithInt("level", level);
}

GodLevelData GodLevelDataManager::getDataFromTotalCharaLevelUp(int total) const {
    return firstRow([total](const JsonRow& row) {
        const int require = row.getInt("require_levelup_chara_level");
        return require == 0 || require > total;
    });
}
