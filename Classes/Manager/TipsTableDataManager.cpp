/*
 * Picks the tips of one place out of the shipped table; each call scans the rows again and builds
 * a new list, empty when none match.
 */
#include "Manager/TipsTableDataManager.h"

namespace {
constexpr const char* kServerFile = "tips_table_data.json";
constexpr const char* kCacheName = "dtit";
}  // namespace

TipsTableDataManager::TipsTableDataManager() : MasterTable(kServerFile, kCacheName, TableSource::Shipped) {}

const JsonSchema& TipsTableDataManager::rowSchema() {
    static const JsonSchema schema{{"type", JsonSchema::Kind::Int}};
    return schema;
}

std::vector<std::string> TipsTableDataManager::getDatas(Display display) const {
    std::vector<std::string> out;
    const JsonTable table = readTable(kCacheName);
    for (const JsonRow& row : table.rows()) {
        // Ends the whole scan, not just this row: with types 1, 0, none, 1, Eden gets one text.
        if (!row.isInt("type")) {
            break;
        }
        if (row.getInt("type") == static_cast<int>(display)) {
            out.push_back(row.getString("text"));
        }
    }
    return out;
}
