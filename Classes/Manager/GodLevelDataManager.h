#pragma once
// The downloaded god-level table ("dog").

#include "Manager/GodLevelData.h"
#include "Manager/MasterTable.h"

class GodLevelDataManager final : public MasterTable<GodLevelDataManager, GodLevelData> {
public:
    GodLevelDataManager();

    GodLevelData getData(int level) const;
    // The first row whose requirement is 0 or above the total; the null row when none.
    GodLevelData getDataFromTotalCharaLevelUp(int total) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static GodLevelData convert(const JsonRow& row);
};
