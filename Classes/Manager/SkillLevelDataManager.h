#pragma once
// The skill-level table ("dls", shipped): coins per skill level.

#include <vector>

#include "Manager/MasterTable.h"
#include "Manager/SkillLevelData.h"

class SkillLevelDataManager final : public MasterTable<SkillLevelDataManager, SkillLevelData> {
public:
    SkillLevelDataManager();

    SkillLevelData getData(int level) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    // Records are made from the row alone: each row is converted once per table version.
    static constexpr bool kRecordsFromRowOnly = true;
    static SkillLevelData convert(const JsonRow& row);
};
