/*
 * Reads prices straight from the table's rows by position, without turning them into records
 * first.
 */
#include "Manager/TrainerTableDataManager.h"

const char* const TrainerTableDataManager::SERVER_FILE = "trainer_table_data.json";
const char* const TrainerTableDataManager::CACHE_NAME = "dtt";

TrainerTableDataManager::TrainerTableDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& TrainerTableDataManager::rowSchema() {
    static const JsonSchema schema{{"price", JsonSchema::Kind::Int}};
    return schema;
}

int TrainerTableDataManager::getPrice(int index) const {
    if (index < 0) {
        return -1;
    }
    // One local table serves both the bounds check and the read, so the two can't disagree on the
    // size.
    const JsonTable rows = table();
    if (static_cast<size_t>(index) >= rows.size()) {
        return -1;
    }
    // A row without a price gives -1 too, just like a position outside the table.
    return rows.rows()[static_cast<size_t>(index)].getInt("price", -1);
}

int TrainerTableDataManager::getCount() const {
    return rowCount();
}
