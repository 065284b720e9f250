#pragma once
// The attack-level table ("dla", shipped): attack factors and coin costs by level.

#include <vector>

#include "Manager/AttackLevelData.h"
#include "Manager/MasterTable.h"

class AttackLevelDataManager final : public MasterTable<AttackLevelDataManager, AttackLevelData> {
public:
    AttackLevelDataManager();

    // The grade is carried through as the callers pass it; the rows do not depend on it.
    AttackLevelData getData(int level, ConstEnum::CharaGrade grade) const;
    std::vector<AttackLevelData> getDatas(ConstEnum::CharaGrade grade) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static AttackLevelData convert(const JsonRow& row, ConstEnum::CharaGrade grade);
    static AttackLevelData convert(const JsonRow& row);
};
