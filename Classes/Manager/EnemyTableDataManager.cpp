/*
 * Stores the enemy table as one file per enemy and finds an enemy by its plain id and kind.
 * storedId() turns the pair into the file's id, recordName() into its name, and getData() reads
 * that file; load() writes files under the same names.
 */
#include "Manager/EnemyTableDataManager.h"

#include <limits>

#include "Core/UtilNumber.h"

const char* const EnemyTableDataManager::SERVER_FILE = "enemy_table_data.json";

EnemyTableDataManager::EnemyTableDataManager() {
    useLocal = true;
}

const JsonSchema& EnemyTableDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    static const JsonSchema schema{{"id", K::Int}, {"name", K::String}, {"attribute_type_id", K::Int}};
    return schema;
}

int EnemyTableDataManager::storedId(int id, ConstEnum::EnemyType type) {
    // Saturating: a corrupt id from a save must not overflow into another enemy.
    auto add = [](int a, int b) {
        // Compares against max - b because a + b could itself overflow. Boss 13 becomes 2013 and
        // is read from "etd2013".
        return a > std::numeric_limits<int>::max() - b ? std::numeric_limits<int>::max() : a + b;
    };
    switch (type) {
        case ConstEnum::EnemyType::Boss:
            return add(id, BOSS_OFFSET);
        case ConstEnum::EnemyType::MidBoss:
            return add(id, MID_BOSS_OFFSET);
        default:
            return id;
    }
}

std::string EnemyTableDataManager::recordName(int storedId) {
    return "etd" + std::to_string(storedId);
}

EnemyTableData EnemyTableDataManager::getData(int id, ConstEnum::EnemyType type) const {
    const JsonTable file = readDocument(recordName(storedId(id, type)), rowSchema());
    const JsonRow row = file.record();
    if (!row.isObject()) {
        return EnemyTableData();
    }
    // The id returned is the one in the row, not the plain id passed in.
    return EnemyTableData(row.getInt("id"), row.getString("name"),
                          static_cast<ConstEnum::Attribute>(row.getInt("attribute_type_id")));
}

int EnemyTableDataManager::getRandomEnemyId() const {
    return UtilNumber::getRandomInteger(1, ORDINARY_ENEMY_COUNT);
}

int EnemyTableDataManager::getMidBossId(int n) const {
    static constexpr int order[] = {13, 1, 5, 6, 3, 10, 11, 9, 7, 4, 12, 8, 14, 2};
    // The order repeats after its 14 entries: n = 0 and n = 14 both give 13. The unsigned cast
    // keeps the index in range for a negative n.
    return order[static_cast<unsigned>(n) % (sizeof order / sizeof order[0])];
}

void EnemyTableDataManager::load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const {
    fetchTable(
        SERVER_FILE, false, rowSchema(),
        [this](const JsonTable& table, const std::string&) {
            bool ok = true;
            for (const auto& row : table.rows()) {
                // Row ids are used unchanged, so the table must already carry the mid-boss and
                // boss offsets for getData() to find those files. The write stands before && so
                // one failure does not stop the rest.
                ok = writeFile(getWritePath(recordName(row.getInt("id"))), row.toJson()) && ok;
            }
            return ok;
        },
        onSuccess, onFailure);
}
