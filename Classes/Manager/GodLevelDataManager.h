#pragma once
// The downloaded god-level table ("dog").

#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodLevelData.h"
#include "Template/TemplateSingleton.h"

class GodLevelDataManager final : public Singleton<GodLevelDataManager>, public BaseLoadDataManager {
public:
    GodLevelDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    GodLevelData getData(int level) const;
    // The first row whose requirement is 0 or above the total; the null row when none.
    GodLevelData getDataFromTotalCharaLevelUp(int total) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    static GodLevelData convert(const JsonRow& row);
};
