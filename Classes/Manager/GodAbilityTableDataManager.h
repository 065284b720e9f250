#pragma once
// The god-ability table ("dtag", shipped): the ten abilities, found by position.

#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodAbilityTableData.h"
#include "Template/TemplateSingleton.h"

class GodAbilityTableDataManager final : public Singleton<GodAbilityTableDataManager>,
                                         public BaseLoadDataManager {
public:
    GodAbilityTableDataManager();

    void load(const std::function<void()>& onSuccess,
              const std::function<void()>& onFailure) const override;

    std::vector<GodAbilityTableData> getDatas() const;
    // The row at 1-based position `type`; the default row outside the table.
    GodAbilityTableData getData(int type) const;
    GodAbilityTableData getData(ConstEnum::GodAbilityType type) const { return getData(static_cast<int>(type)); }

    static const char* const SERVER_FILE;
    static const char* const CACHE_NAME;
    static const JsonSchema& rowSchema();
    static GodAbilityTableData convert(const JsonRow& row);
};
