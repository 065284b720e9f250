#pragma once
// One slot of the roulette. A slot of kind None raises the roulette to `nextLevel`.

#include "Core/ConstEnum.h"

struct RouletteTableData {
    ConstEnum::BounusItemType type;
    int rouletteLevel;
    int value;
    float rate;  // percent
    int nextLevel;

    RouletteTableData(ConstEnum::BounusItemType type, int rouletteLevel, int value, float rate, int nextLevel)
        : type(type), rouletteLevel(rouletteLevel), value(value), rate(rate), nextLevel(nextLevel) {}
};
