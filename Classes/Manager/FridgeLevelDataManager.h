#pragma once
// The storehouse level table ("dlfid", shipped), found by position: row n is level n.

#include <vector>

#include "Manager/FridgeLevelData.h"
#include "Manager/MasterTable.h"

class FridgeLevelDataManager final : public MasterTable<FridgeLevelDataManager, FridgeLevelData> {
public:
    FridgeLevelDataManager();

    std::vector<FridgeLevelData> getDatas() const;
    // The null row for a level of 0 or less or past the table.
    FridgeLevelData getData(int level) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static FridgeLevelData convert(const JsonRow& row);
};
