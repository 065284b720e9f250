#pragma once
// One entry of the shop: a store product with up to three items. The default record
// (id 0, no items) stands for none and pays nothing.

#include <string>
#include <vector>

#include "Core/ConstEnum.h"

struct ShopItem {
    ConstEnum::BounusItemType type;
    int value;

    ShopItem(ConstEnum::BounusItemType type, int value) : type(type), value(value) {}
};

struct ShopTableData {
    int id = 0;
    std::string title;
    std::string subTitle;
    std::string productId;
    int price = 0;         // yen
    bool isFirst = false;  // sold once only
    bool isBig = false;    // shown as a large entry
    std::vector<ShopItem> items;

    ShopTableData() = default;
    bool isNull() const { return id == 0; }
};
