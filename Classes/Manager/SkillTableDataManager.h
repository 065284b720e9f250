#pragma once
// The skill table ("dts", shipped).

#include <vector>

#include "Manager/MasterTable.h"
#include "Manager/SkillTableData.h"

class SkillTableDataManager final : public MasterTable<SkillTableDataManager, SkillTableData> {
public:
    SkillTableDataManager();

    SkillTableData getData(int id) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static SkillTableData convert(const JsonRow& row);
};
