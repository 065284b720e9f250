#pragma once
// The shop's entries (shipped table): crystals and item packs sold by store product id.

#include <functional>
#include <string>
#include <vector>

#include "Manager/MasterTable.h"
#include "Manager/ShopTableData.h"

class ShopTableDataManager : public MasterTable<ShopTableDataManager, ShopTableData> {
public:
    static constexpr int MAX_ITEMS = 3;

    ShopTableDataManager();

    // What the shop shows: every entry in table order but the once-only packs the
    // player already bought and the entries that are not for sale (isForSale).
    std::vector<ShopTableData> getDatas() const;
    // The first shown entry with that id; the default record otherwise.
    ShopTableData getData(int id) const;
    // The entry of a finished or restored purchase, searched over every row: a
    // once-only pack that is already marked bought must still be paid when the store
    // reports it again. An entry not for sale is never paid: the default record.
    ShopTableData getDataFromProductId(const std::string& productId) const;

    // A price or an item amount of 0 or less is a damaged or altered table (a local
    // copy wins over the shipped one): such an entry would take from the player or
    // sell for nothing, so it is not for sale (and is reported as warn.shop_row).
    static bool isForSale(const ShopTableData& row);

    // The first item of the entry that the player cannot hold on top of what they
    // have (the amount would pass the largest count a save holds), or None. Such a
    // purchase is refused before the store charges, and never granted clipped.
    static ConstEnum::BounusItemType itemBeyondCap(const ShopTableData& row);
    // What the shop says then: the item's name and "がいっぱいです", as the coin cap's
    // ConstError::MAX_COIN says it for coins.
    static std::string capErrorText(ConstEnum::BounusItemType type);

    ShopTableData convert(const JsonRow& row) const;
    static const JsonSchema& rowSchema();
};
