#pragma once
// The chain table ("dtch", shipped): the damage weight of each position in a traced chain.

#include <vector>

#include "Manager/ChainTableData.h"
#include "Manager/MasterTable.h"

class ChainTableDataManager final : public MasterTable<ChainTableDataManager, ChainTableData> {
public:
    ChainTableDataManager();

    std::vector<ChainTableData> getDatas() const;
    // 1-based chain position; {0, 1.0} outside the table.
    ChainTableData getData(int n) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static ChainTableData convert(const JsonRow& row);
};
