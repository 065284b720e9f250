#pragma once
// The enemy being fought: hit points left and in full, kind, colour and drops.

#include "Core/ConstEnum.h"
#include "Manager/StageEnemyData.h"
#include "bigint/BigInteger.h"

struct EnemyData {
    int id;
    pf::BigInteger hp;
    pf::BigInteger maxHp;
    ConstEnum::EnemyType type;
    ConstEnum::Attribute attribute;
    int dropCoin;
    int dropItem;
    float rateDropItem;

    EnemyData()
        : id(0),
          hp(0),
          maxHp(0),
          type(ConstEnum::EnemyType::Normal),
          attribute(ConstEnum::Attribute::None),
          dropCoin(0),
          dropItem(0),
          rateDropItem(0.f) {}
    EnemyData(const EnemyData&) = default;
    EnemyData& operator=(const EnemyData&) = default;
    EnemyData& operator=(EnemyData&&) = default;
    ~EnemyData() = default;

    static EnemyData getNull() { return EnemyData(); }

    // Full hit points from the entry; the id stays as the battle set it.
    void setStageEnemyData(StageEnemyData entry, ConstEnum::Attribute attribute);

    bool isBoss() const { return type == ConstEnum::EnemyType::Boss; }
    bool isMidBoss() const { return type == ConstEnum::EnemyType::MidBoss; }
    bool isRare() const { return type == ConstEnum::EnemyType::Rare; }
    bool needTimeLimit() const { return type != ConstEnum::EnemyType::Normal; }

    // Red beats green, green beats blue, blue beats red; 1.0 with no colour on either side.
    float getAttributeAttackRate(ConstEnum::Attribute attacker) const;
};
