#include "Manager/SuicideTableDataManager.h"

const char* const SuicideTableDataManager::SERVER_FILE = "suicide_table_data.json";
const char* const SuicideTableDataManager::CACHE_NAME = "dtsu";

SuicideTableDataManager::SuicideTableDataManager() { useLocal = true; }

const JsonSchema& SuicideTableDataManager::rowSchema()
{
    using K = JsonSchema::Kind;
    static const JsonSchema schema{
        {"type", K::Int}, {"frame", K::Int}, {"rate_attack", K::Number}, {"rate_coin", K::Number}};
    return schema;
}

void SuicideTableDataManager::load(const std::function<void()>& onSuccess,
                                   const std::function<void()>& onFailure) const
{
    _load(SERVER_FILE, CACHE_NAME, onSuccess, onFailure, rowSchema());
}

SuicideTableData SuicideTableDataManager::convert(const JsonRow& row)
{
    const double rateAttack = row.getDouble("rate_attack") / 100.0;
    return SuicideTableData(row.getInt("type"), row.getInt("frame"),
                            JsonRow::toFloat(rateAttack),
                            row.getFloat("rate_coin"));
}

SuicideTableData SuicideTableDataManager::getData(int type) const
{
    const JsonTable table = readTable(CACHE_NAME, rowSchema());
    for (const auto& row : table.rows()) {
        if (row.getInt("type") == type) {
            return convert(row);
        }
    }
    return SuicideTableData();
}
