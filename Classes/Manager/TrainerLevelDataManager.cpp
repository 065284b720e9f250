/*
 * Turns the rows of the shipped level table into TrainerLevelData records through convert and
 * hands them out as a full list or singly. Lookup goes by row position, not by the "level" column,
 * so the file must list levels from 1 upwards without gaps.
 */
#include "Manager/TrainerLevelDataManager.h"

const char* const TrainerLevelDataManager::SERVER_FILE = "trainer_level_data.json";
const char* const TrainerLevelDataManager::CACHE_NAME = "dlt";

TrainerLevelDataManager::TrainerLevelDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

std::vector<TrainerLevelData> TrainerLevelDataManager::getDatas() const {
    return allRows();
}

TrainerLevelData TrainerLevelDataManager::getData(int level) const {
    return rowAt(level);
}

const JsonSchema& TrainerLevelDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"level", K::Int},
                                   {"max_chara_level", K::Int},
                                   {"require_levelup_coin", K::Int},
                                   {"require_levelup_apple", K::Int},
                                   {"require_levelup_time", K::Int}};
    return schema;
}

TrainerLevelData TrainerLevelDataManager::convert(const JsonRow& row) {
    // Whole hours, turned into seconds in float as the garden's timers expect.
    const float hours = static_cast<float>(row.getInt("require_levelup_time"));
    // A stored 2 becomes 2 * 60 * 60 = 7200 seconds. Keep the argument order: the first four are
    // all ints, so a swap would still compile.
    return TrainerLevelData(row.getInt("level"), row.getInt("max_chara_level"), row.getInt("require_levelup_coin"),
                            row.getInt("require_levelup_apple"), hours * 60.f * 60.f);
}
