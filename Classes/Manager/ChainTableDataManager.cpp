#include "Manager/ChainTableDataManager.h"

const char* const ChainTableDataManager::SERVER_FILE = "chain_table_data.json";
const char* const ChainTableDataManager::CACHE_NAME = "dtch";

ChainTableDataManager::ChainTableDataManager() { useLocal = true; }

const JsonSchema& ChainTableDataManager::rowSchema()
{
    static const JsonSchema schema{{"count", JsonSchema::Kind::Int}, {"weight", JsonSchema::Kind::Number}};
    return schema;
}

void ChainTableDataManager::load(const std::function<void()>& onSuccess,
                                 const std::function<void()>& onFailure) const
{
    _load(SERVER_FILE, CACHE_NAME, onSuccess, onFailure, rowSchema());
}

ChainTableData ChainTableDataManager::convert(const JsonRow& row)
{
    return ChainTableData(row.getInt("count"), row.getFloat("weight", 1.0f));
}

std::vector<ChainTableData> ChainTableDataManager::getDatas() const
{
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    std::vector<ChainTableData> list;
    list.reserve(table.size());
    for (const auto& row : table.rows()) {
        list.push_back(convert(row));
    }
    return list;
}

ChainTableData ChainTableDataManager::getData(int n) const
{
    const JsonRow row = readTable(CACHE_NAME, rowSchema()).atPosition(n);
    return row.isObject() ? convert(row) : ChainTableData();
}
