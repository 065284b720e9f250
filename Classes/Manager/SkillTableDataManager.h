#pragma once
// The skill table ("dts", shipped).

#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/SkillTableData.h"
#include "Template/TemplateSingleton.h"

class SkillTableDataManager final : public Singleton<SkillTableDataManager>, public BaseLoadDataManager {
public:
    SkillTableDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    SkillTableData getData(int id) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    static SkillTableData convert(const JsonRow& row);
};
