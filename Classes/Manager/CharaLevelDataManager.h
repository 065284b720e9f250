#pragma once
// The life-level table ("cld", shipped): factors and level-up costs, with the waiting time
// shortened by the player's god ability 2 each time a row is read.

#include <vector>

#include "Manager/CharaLevelData.h"
#include "Manager/MasterTable.h"

class CharaLevelDataManager final : public MasterTable<CharaLevelDataManager, CharaLevelData> {
public:
    CharaLevelDataManager();

    // The row whose "level" equals the argument; the default record when none.
    CharaLevelData getData(int level) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    static CharaLevelData convert(const JsonRow& row);
};
