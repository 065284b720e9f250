#pragma once
// One enemy entry of a sub-stage: hit points, drops and kind.

#include "Core/ConstEnum.h"
#include "bigint/BigInteger.h"

struct StageEnemyData {
    pf::BigInteger hp;
    int dropCoin;
    int dropItem;
    float rateDropItem;  // percent
    ConstEnum::EnemyType type;

    StageEnemyData() : hp(0), dropCoin(0), dropItem(0), rateDropItem(0.f), type(ConstEnum::EnemyType::Normal) {}
    StageEnemyData(pf::BigInteger hp, int dropCoin, int dropItem, float rateDropItem, ConstEnum::EnemyType type)
        : hp(std::move(hp)), dropCoin(dropCoin), dropItem(dropItem), rateDropItem(rateDropItem), type(type) {}
    StageEnemyData(const StageEnemyData&) = default;
    StageEnemyData(StageEnemyData&&) = default;
    StageEnemyData& operator=(const StageEnemyData&) = default;
    StageEnemyData& operator=(StageEnemyData&&) = default;
    ~StageEnemyData() = default;

    bool isBoss() const { return type == ConstEnum::EnemyType::Boss; }
    bool isMidBoss() const { return type == ConstEnum::EnemyType::MidBoss; }

    // The rare diamond enemy made from an entry: three times the hit points, no coins,
    // its diamonds always dropped.
    static StageEnemyData getRareDiamondStageEnemyData(StageEnemyData base);
};
