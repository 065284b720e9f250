#pragma once
// The auto-attack table ("dtsu", shipped).

#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/SuicideTableData.h"
#include "Template/TemplateSingleton.h"

class SuicideTableDataManager final : public Singleton<SuicideTableDataManager>, public BaseLoadDataManager {
public:
    SuicideTableDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    SuicideTableData getData(int type) const;

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    static SuicideTableData convert(const JsonRow& row);
};
