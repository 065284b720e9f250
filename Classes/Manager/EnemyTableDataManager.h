#pragma once
// The enemy table, one file per enemy ("etd<stored id>"), and the rules that pick the
// enemy to be fought: a random ordinary enemy, the mid-boss order, the id offsets.

#include "Manager/BaseLoadDataManager.h"
#include "Manager/EnemyTableData.h"
#include "Template/TemplateSingleton.h"

class EnemyTableDataManager final : public Singleton<EnemyTableDataManager>, public BaseLoadDataManager {
public:
    EnemyTableDataManager();

    void load(const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const override;

    EnemyTableData getData(int id, ConstEnum::EnemyType type) const;
    int getRandomEnemyId() const;
    int getMidBossId(int n) const;

    // The id under which an enemy's file is stored: +1000 mid-boss, +2000 boss.
    static int storedId(int id, ConstEnum::EnemyType type);
    static std::string recordName(int storedId);  // "etd<stored id>"
    static const char* const SERVER_FILE;
    static const JsonSchema& rowSchema();
    static constexpr int MID_BOSS_OFFSET = 1000;
    static constexpr int BOSS_OFFSET = 2000;
    static constexpr int ORDINARY_ENEMY_COUNT = 90;
};
