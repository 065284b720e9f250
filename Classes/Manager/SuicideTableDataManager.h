#pragma once
// The auto-attack table ("dtsu", shipped).

#include <vector>

#include "Manager/MasterTable.h"
#include "Manager/SuicideTableData.h"

class SuicideTableDataManager final : public MasterTable<SuicideTableDataManager, SuicideTableData> {
public:
    SuicideTableDataManager();

    SuicideTableData getData(int type) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static SuicideTableData convert(const JsonRow& row);
};
