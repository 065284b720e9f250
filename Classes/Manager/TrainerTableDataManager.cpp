#include "Manager/TrainerTableDataManager.h"

const char* const TrainerTableDataManager::SERVER_FILE = "trainer_table_data.json";
const char* const TrainerTableDataManager::CACHE_NAME = "dtt";

TrainerTableDataManager::TrainerTableDataManager() { useLocal = true; }

const JsonSchema& TrainerTableDataManager::rowSchema()
{
    static const JsonSchema schema{{"price", JsonSchema::Kind::Int}};
    return schema;
}

void TrainerTableDataManager::load(const std::function<void()>& onSuccess,
                                   const std::function<void()>& onFailure) const
{
    _load(SERVER_FILE, CACHE_NAME, onSuccess, onFailure, rowSchema());
}

int TrainerTableDataManager::getPrice(int index) const
{
    if (index < 0) {
        return -1;
    }
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    if (static_cast<size_t>(index) >= table.size()) {
        return -1;
    }
    return table.rows()[static_cast<size_t>(index)].getInt("price", -1);
}

int TrainerTableDataManager::getCount() const
{
    return static_cast<int>(readTable(CACHE_NAME, rowSchema()).size());
}
