/*
 * Serves the per-stage tables: load hands one stage's file to the base loader under a cache name,
 * and the getters read the table back by that same name and convert rows to records. A row's place
 * in the file matters as well as its id, because the last row's boss becomes the sin boss and the
 * row count gives the stage's enemy total.
 */
#include "Manager/StageTableDataManager.h"

#include <limits>

#include "Core/Const.h"

StageTableDataManager::StageTableDataManager() {
    useLocal = false;
}

std::string StageTableDataManager::serverFile(int stage) {
    return "stage_" + std::to_string(stage) + "_table_data.json";
}

// Both load and the getters go through this name, so stage 3 is stored and found as "dtst3"; a
// change here leaves tables stored under the old name unread.
std::string StageTableDataManager::cacheName(int stage) {
    return "dtst" + std::to_string(stage);
}

const JsonSchema& StageTableDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    // Hit points must be digits before they become a big integer.
    static const JsonSchema schema{{"id", K::Int},
                                   {"story_id", K::Int},
                                   {"next_story_stage_id", K::Int},
                                   {"bg_id", K::Int},
                                   {"field_id", K::Int},
                                   {"hp", K::Digits},
                                   {"drop_coin", K::Int},
                                   {"drop_item", K::Int},
                                   {"rate_drop_item", K::Number},
                                   {"boss_hp", K::Digits},
                                   {"boss_drop_coin", K::Int},
                                   {"boss_drop_item", K::Int},
                                   {"boss_rate_drop_item", K::Number},
                                   {"bonus_item_id", K::Int},
                                   {"bonus_item_value", K::Int}};
    return schema;
}

void StageTableDataManager::load(int stage, const std::function<void()>& onSuccess,
                                 const std::function<void()>& onFailure) const {
    _load(serverFile(stage), cacheName(stage), onSuccess, onFailure, rowSchema(), EmptyRows::Refused);
}

namespace {

pf::BigInteger hitPoints(const JsonRow& row, const char* key) {
    bool ok = false;
    // Text that is not all digits never reaches the parser; ok then stays false and the result is
    // 0, the same as for a failed parse.
    pf::BigInteger hp = row.isDigits(key) ? pf::BigInteger::fromString(row.getString(key), &ok) : pf::BigInteger(0);
    return ok ? hp : pf::BigInteger(0);
}

}  // namespace

StageTableData StageTableDataManager::convert(const JsonRow& row, int stage, bool isLast) {
    StageEnemyData enemy(hitPoints(row, "hp"), row.getInt("drop_coin"), row.getInt("drop_item"),
                         row.getFloat("rate_drop_item"), ConstEnum::EnemyType::Normal);
    // The row itself does not say which kind its boss is: the caller's isLast decides between Boss
    // and MidBoss.
    StageEnemyData boss(hitPoints(row, "boss_hp"), row.getInt("boss_drop_coin"), row.getInt("boss_drop_item"),
                        row.getFloat("boss_rate_drop_item"),
                        isLast ? ConstEnum::EnemyType::Boss : ConstEnum::EnemyType::MidBoss);
    BounusData bonus(static_cast<ConstEnum::BounusItemType>(row.getInt("bonus_item_id", -1)),
                     row.getInt("bonus_item_value"));
    // The fallback for story_id is -1 because hasStory() takes any other number, 0 included, as a
    // story.
    return StageTableData(stage, row.getInt("id"), row.getInt("story_id", -1), row.getInt("next_story_stage_id"),
                          row.getInt("bg_id"), row.getInt("field_id"), std::move(enemy), std::move(boss), bonus);
}

StageTableData StageTableDataManager::getData(int stage, int subStage) const {
    const JsonTable table = readTable(cacheName(stage), rowSchema());
    const auto& rows = table.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].getInt("id") == subStage) {
            // Last means last in file order, not the highest id: with 3 rows, index 2 gives 2 + 1
            // == 3 and a sin boss. If an id occurs twice, the first row wins.
            return convert(rows[i], stage, i + 1 == rows.size());
        }
    }
    return StageTableData();
}

int StageTableDataManager::getMaxStageEnemyCount(int stage) const {
    const size_t rows = readTable(cacheName(stage), rowSchema()).size();
    // Multiplied as size_t and clamped afterwards, so a large product becomes the int maximum
    // instead of overflowing int.
    const size_t count = rows * static_cast<size_t>(Const::INTERVAL_BOSS);
    return count > static_cast<size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(count);
}

StageTableData StageTableDataManager::debug_getLast(int stage) const {
    const JsonTable table = readTable(cacheName(stage), rowSchema());
    // Guards back(), which must not be called on an empty list of rows.
    if (table.empty()) {
        return StageTableData();
    }
    return convert(table.rows().back(), stage, true);
}
