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
    // player already bought.
    std::vector<ShopTableData> getDatas() const;
    // The first shown entry with that id; the default record otherwise.
    ShopTableData getData(int id) const;
    // The entry of a finished or restored purchase, searched over every row: a
    // once-only pack that is already marked bought must still be paid when the store
    // reports it again.
    ShopTableData getDataFromProductId(const std::string& productId) const;

    ShopTableData convert(const JsonRow& row) const;
    static const JsonSchema& rowSchema();
};
