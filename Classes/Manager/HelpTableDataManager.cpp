#include "Manager/HelpTableDataManager.h"

namespace {
constexpr const char* kServerFile = "help_table_data.json";
constexpr const char* kCacheName = "dth";
}  // namespace

HelpTableDataManager::HelpTableDataManager() : MasterTable(kServerFile, kCacheName, TableSource::Shipped) {}

const JsonSchema& HelpTableDataManager::rowSchema() {
    static const JsonSchema schema{{"id", JsonSchema::Kind::Int}};
    return schema;
}

HelpTableData HelpTableDataManager::convert(const JsonRow& row) const {
    return HelpTableData(row.getInt("id"), row.getString("question"), row.getString("answer"));
}

std::vector<HelpTableData> HelpTableDataManager::getDatas() const {
    std::vector<HelpTableData> out;
    const JsonTable table = readTable(kCacheName);
    for (const JsonRow& row : table.rows()) {
        if (!row.isInt("id")) {
            break;
        }
        out.push_back(convert(row));
    }
    return out;
}

HelpTableData HelpTableDataManager::getData(int id) const {
    const JsonTable table = readTable(kCacheName);
    for (const JsonRow& row : table.rows()) {
        if (row.isInt("id") && row.getInt("id") == id) {
            return convert(row);
        }
    }
    return HelpTableData();
}
