#pragma once
// One of the god's ten abilities: the card kind it costs, its value and card cost per
// level, and how its value is shown.

#include <string>
#include <vector>

#include "Core/ConstEnum.h"

struct GodAbilityTableData {
    ConstEnum::GodAbilityType type;
    ConstEnum::CurrencyType currency;
    std::string name;
    std::string levelupTarget;
    std::string desc;
    std::vector<float> values;         // level 1..10
    std::vector<int> requireLevelUps;  // entry n: cards to leave level n

    GodAbilityTableData() : type(static_cast<ConstEnum::GodAbilityType>(0)), currency(ConstEnum::CurrencyType::Gold) {}
    GodAbilityTableData(ConstEnum::GodAbilityType type, ConstEnum::CurrencyType currency, std::string name,
                        std::string levelupTarget, std::string desc, std::vector<float> values,
                        std::vector<int> requireLevelUps)
        : type(type),
          currency(currency),
          name(std::move(name)),
          levelupTarget(std::move(levelupTarget)),
          desc(std::move(desc)),
          values(std::move(values)),
          requireLevelUps(std::move(requireLevelUps)) {}

    bool isNull() const { return static_cast<int>(type) == 0; }

    // 0 outside 1..number of values.
    float getValue(int level) const;
    // "15%", "1.5体/秒" or "12秒"; "" outside the values, and "" for a "multiple" value
    // of 0 or less, which has no rate to show.
    std::string getStringValue(int level) const;
    // The description filled with the same number; only its one placeholder is filled.
    std::string getDesc(int level) const;
    // Abilities 9 and 10 cost the same at every level.
    int getRequireLevelUp(int level) const;
    // True at or past the last value, where the next step costs nothing, and for a
    // level of 0 or less (nothing can be raised from there).
    bool isMaxLevel(int level) const;
};
