#pragma once
// The eight downloaded stage tables ("dtst1" … "dtst8"), one per sin.

#include "Manager/BaseLoadDataManager.h"
#include "Manager/StageTableData.h"
#include "Template/TemplateSingleton.h"

class StageTableDataManager final : public Singleton<StageTableDataManager>, public BaseLoadDataManager {
public:
    StageTableDataManager();

    // One stage's table; the two-callback load of the base (which does nothing) stays.
    using BaseLoadDataManager::load;
    void load(int stage, const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const;

    // The row whose "id" is the sub-stage; its boss is the sin boss when the row stands
    // last in the file, else a mid-boss. The default record when none.
    StageTableData getData(int stage, int subStage) const;
    // Rows × Const::INTERVAL_BOSS: the enemies of the whole stage.
    int getMaxStageEnemyCount(int stage) const;
    StageTableData debug_getLast(int stage) const;

    static std::string serverFile(int stage);  // "stage_<n>_table_data.json"
    static std::string cacheName(int stage);   // "dtst<n>"
    static const JsonSchema& rowSchema();
    static StageTableData convert(const JsonRow& row, int stage, bool isLast);
};
