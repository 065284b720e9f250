#pragma once
// One day of the login-bonus calendar. The default record (day 0) stands for none.

#include "Core/ConstEnum.h"

struct LoginBonusTableData {
    int day = 0;
    int icon = 0;
    ConstEnum::BounusItemType item = ConstEnum::BounusItemType::Coin;
    int value = 0;

    LoginBonusTableData() = default;
    LoginBonusTableData(int day, int icon, ConstEnum::BounusItemType item, int value)
        : day(day), icon(icon), item(item), value(value) {}

    bool isNull() const { return day == 0; }
};
