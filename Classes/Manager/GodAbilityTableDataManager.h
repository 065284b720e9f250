#pragma once
// The god-ability table ("dtag", shipped): the ten abilities, found by position.

#include <vector>

#include "Manager/GodAbilityTableData.h"
#include "Manager/MasterTable.h"

class GodAbilityTableDataManager final : public MasterTable<GodAbilityTableDataManager, GodAbilityTableData> {
public:
    GodAbilityTableDataManager();

    std::vector<GodAbilityTableData> getDatas() const;
    // The row at 1-based position `type`; the default row outside the table.
    GodAbilityTableData getData(int type) const;
    GodAbilityTableData getData(ConstEnum::GodAbilityType type) const { return getData(static_cast<int>(type)); }

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static GodAbilityTableData convert(const JsonRow& row);
};
