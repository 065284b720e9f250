/*
 * Loads a stage entry into the enemy being fought and rates an attack by the two colours.
 */
#include "Manager/EnemyData.h"

#include "Core/Const.h"

void EnemyData::setStageEnemyData(StageEnemyData entry, ConstEnum::Attribute attr) {
    hp = entry.hp;
    maxHp = entry.hp;
    type = entry.type;
    attribute = attr;
    dropCoin = entry.dropCoin;
    dropItem = entry.dropItem;
    rateDropItem = entry.rateDropItem;
}

float EnemyData::getAttributeAttackRate(ConstEnum::Attribute attacker) const {
    const int a = static_cast<int>(attacker);
    const int e = static_cast<int>(attribute);
    // This range check also keeps the index into beats valid.
    if (a < 1 || a > 3 || e < 1 || e > 3 || a == e) {
        return 1.0f;
    }
    // The colour each one beats: red 1 → green 3, blue 2 → red 1, green 3 → blue 2.
    static constexpr int beats[4] = {0, 3, 1, 2};
    // Red 1 on green 3 finds beats[1] == 3 and is strong; red on blue 2 is weak.
    return beats[a] == e ? Const::STRENGTH_ATTACK_RATE : Const::WEAKNESS_ATTACK_RATE;
}
