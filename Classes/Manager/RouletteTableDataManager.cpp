/*
 * Reads the downloaded roulette table and hands out the slots of one roulette level: rowSchema()
 * describes the columns, getDatas() filters the rows and convert() turns each match into a slot.
 */
#include "Manager/RouletteTableDataManager.h"

namespace {
constexpr const char* kServerFile = "roulette_table_data.json";
constexpr const char* kCacheName = "dtr";
}  // namespace

RouletteTableDataManager::RouletteTableDataManager() : MasterTable(kServerFile, kCacheName, TableSource::Downloaded) {}

const JsonSchema& RouletteTableDataManager::rowSchema() {
    // Built on the first call and kept, so the returned reference stays valid. The names have to
    // match those read in convert() and getDatas().
    static const JsonSchema schema = {
        {"icon_id", JsonSchema::Kind::Int}, {"roulette_level", JsonSchema::Kind::Int}, {"value", JsonSchema::Kind::Int},
        {"rate", JsonSchema::Kind::Number}, {"next_level", JsonSchema::Kind::Int},
    };
    return schema;
}

RouletteTableData RouletteTableDataManager::convert(const JsonRow& row) const {
    // The icon number becomes the item type by a plain cast, without a range check.
    return RouletteTableData(static_cast<ConstEnum::BounusItemType>(row.getInt("icon_id")),
                             row.getInt("roulette_level"), row.getInt("value"), row.getFloat("rate"),
                             row.getInt("next_level"));
}

std::vector<RouletteTableData> RouletteTableDataManager::getDatas(int level) const {
    std::vector<RouletteTableData> out;
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        if (row.getInt("roulette_level") == level) {
            out.push_back(convert(row));
        }
    }
    return out;
}
