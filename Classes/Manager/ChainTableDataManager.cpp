/*
 * Binds the chain table's file names, row schema and row conversion to MasterTable, which does the
 * loading and the lookups behind both getters.
 */
#include "Manager/ChainTableDataManager.h"

const char* const ChainTableDataManager::SERVER_FILE = "chain_table_data.json";
const char* const ChainTableDataManager::CACHE_NAME = "dtch";

ChainTableDataManager::ChainTableDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& ChainTableDataManager::rowSchema() {
    static const JsonSchema schema{{"count", JsonSchema::Kind::Int}, {"weight", JsonSchema::Kind::Number}};
    return schema;
}

ChainTableData ChainTableDataManager::convert(const JsonRow& row) {
    // The fallback of 1 matches the default record, so a missing weight leaves damage unchanged.
    return ChainTableData(row.getInt("count"), row.getFloat("weight", 1.0f));
}

std::vector<ChainTableData> ChainTableDataManager::getDatas() const {
    return allRows();
}

ChainTableData ChainTableDataManager::getData(int n) const {
    return rowAt(n);
}
