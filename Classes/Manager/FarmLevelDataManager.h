#pragma once
// The apple tree level table ("dlfar", shipped), found by position: row n is level n.

#include <vector>

#include "Manager/FarmLevelData.h"
#include "Manager/MasterTable.h"

class FarmLevelDataManager final : public MasterTable<FarmLevelDataManager, FarmLevelData> {
public:
    FarmLevelDataManager();

    std::vector<FarmLevelData> getDatas() const;
    // The null row for a level of 0 or less or past the table.
    FarmLevelData getData(int level) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static FarmLevelData convert(const JsonRow& row);
};
