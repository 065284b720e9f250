#pragma once
// The storehouse level table ("dlfid", shipped), found by position: row n is level n.

#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/FridgeLevelData.h"
#include "Template/TemplateSingleton.h"

class FridgeLevelDataManager final : public Singleton<FridgeLevelDataManager>, public BaseLoadDataManager {
public:
    FridgeLevelDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    std::vector<FridgeLevelData> getDatas() const;
    // The null row for a level of 0 or less or past the table.
    FridgeLevelData getData(int level) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    static FridgeLevelData convert(const JsonRow& row);
};
