#pragma once
// The skill-level table ("dls", shipped): coins per skill level.

#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/SkillLevelData.h"
#include "Template/TemplateSingleton.h"

class SkillLevelDataManager final : public Singleton<SkillLevelDataManager>, public BaseLoadDataManager {
public:
    SkillLevelDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    SkillLevelData getData(int level) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    static SkillLevelData convert(const JsonRow& row);
};
