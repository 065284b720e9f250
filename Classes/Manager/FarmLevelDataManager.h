#pragma once
// The apple tree level table ("dlfar", shipped), found by position: row n is level n.

#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/FarmLevelData.h"
#include "Template/TemplateSingleton.h"

class FarmLevelDataManager final : public Singleton<FarmLevelDataManager>, public BaseLoadDataManager {
public:
    FarmLevelDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    std::vector<FarmLevelData> getDatas() const;
    // The null row for a level of 0 or less or past the table.
    FarmLevelData getData(int level) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    static FarmLevelData convert(const JsonRow& row);
};
