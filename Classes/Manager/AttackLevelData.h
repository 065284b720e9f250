#pragma once
// One attack level: the attack factor and next-level gain per growth type, and the
// coins to reach the next level per grade.

#include <vector>

#include "Core/ConstEnum.h"

struct AttackLevelData {
    int level;
    std::vector<double> weights;           // growth type 1..3
    std::vector<double> levelUpValues;     // growth type 1..3; 0 at the last level
    std::vector<int> requireLevelupCoins;  // grade 1..7

    AttackLevelData() : level(0) {}
    AttackLevelData(int level, std::vector<double> weights, std::vector<double> levelUpValues,
                    std::vector<int> requireLevelupCoins)
        : level(level),
          weights(std::move(weights)),
          levelUpValues(std::move(levelUpValues)),
          requireLevelupCoins(std::move(requireLevelupCoins)) {}
    AttackLevelData(const AttackLevelData&) = default;
    AttackLevelData(AttackLevelData&&) = default;
    AttackLevelData& operator=(const AttackLevelData&) = default;
    AttackLevelData& operator=(AttackLevelData&&) = default;
    ~AttackLevelData() = default;

    static AttackLevelData getNull() { return AttackLevelData(); }
    bool isNull() const { return level == 0; }

    // 0 for a type outside 1..3 or on the default record.
    double getWeight(ConstEnum::CharaType type) const;
    double getLevelUpValues(ConstEnum::CharaType type) const;
    bool isMax(ConstEnum::CharaType type) const { return getLevelUpValues(type) == 0.0; }
    // 0 for grade 0, a grade outside 1..7, or the default record.
    int getRequireLevelupCoin(ConstEnum::CharaGrade grade) const;
};
