/*
 * Defines the auto-attack table's names and schema and converts its rows, scaling the attack rate
 * on the way; getData looks a record up by its "type".
 */
#include "Manager/SuicideTableDataManager.h"

const char* const SuicideTableDataManager::SERVER_FILE = "suicide_table_data.json";
const char* const SuicideTableDataManager::CACHE_NAME = "dtsu";

SuicideTableDataManager::SuicideTableDataManager() : MasterTable(SERVER_FILE, CACHE_NAME, TableSource::Shipped) {}

const JsonSchema& SuicideTableDataManager::rowSchema() {
    using K = JsonSchema::Kind;
    static const JsonSchema schema{
        {"type", K::Int}, {"frame", K::Int}, {"rate_attack", K::Number}, {"rate_coin", K::Number}};
    return schema;
}

SuicideTableData SuicideTableDataManager::convert(const JsonRow& row) {
    // Divided as a double and narrowed to float afterwards: 150 in the table becomes 1.5. The coin
    // rate below is passed on undivided.
    const double rateAttack = row.getDouble("rate_attack") / 100.0;
    return SuicideTableData(row.getInt("type"), row.getInt("frame"), JsonRow::toFloat(rateAttack),
                            row.getFloat("rate_coin"));
}

SuicideTableData SuicideTableDataManager::getData(int type) const {
    // Should a type occur twice, the earlier row is used.
    return firstRow([type](const JsonRow& row) { return row.getInt("type") == type; });
}
