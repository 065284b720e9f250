#pragma once
// The level up machine building level table ("dlt", shipped), found by position: row n is level n.

#include <vector>

#include "Manager/MasterTable.h"
#include "Manager/TrainerLevelData.h"

class TrainerLevelDataManager final : public MasterTable<TrainerLevelDataManager, TrainerLevelData> {
public:
    TrainerLevelDataManager();

    std::vector<TrainerLevelData> getDatas() const;
    // The null row for a level of 0 or less or past the table.
    TrainerLevelData getData(int level) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static TrainerLevelData convert(const JsonRow& row);
};
