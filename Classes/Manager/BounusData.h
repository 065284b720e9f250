#pragma once
// One reward: a kind and an amount. Kind -1 stands for no reward.

#include <string>

#include "Core/ConstEnum.h"

struct BounusData {
    ConstEnum::BounusItemType type = static_cast<ConstEnum::BounusItemType>(-1);
    int value = 0;

    BounusData() = default;
    BounusData(ConstEnum::BounusItemType type, int value) : type(type), value(value) {}

    static BounusData getNull() { return BounusData(); }
    bool isNull() const { return static_cast<int>(type) == -1; }

    // "500ソウル\n取得しました", "ダイヤを3個\n取得しました", "ノーマルカードを2枚\n取得しました";
    // "" for no reward or a kind outside 1 to 8.
    std::string getGetString() const;

    // The name of a kind ("ソウル", "ダイヤ" ...); "" for a kind outside 1 to 8.
    static std::string itemName(ConstEnum::BounusItemType type);
};
