/*
 * Turns shop rows into products, withholds those that cannot be offered, and checks whether a
 * purchase would push a held amount past the int range. Both getDatas and getDataFromProductId use
 * convert and isForSale, but only getDatas drops once-only rows already bought. A lookup by
 * product id therefore still finds such a product after its purchase, while getData, which
 * searches the filtered list, does not.
 */
#include "Manager/ShopTableDataManager.h"

#include <climits>
#include <cstdint>
#include <map>
#include <string>

#include "Manager/BounusData.h"
#include "Manager/UserDataManager.h"
#include "base/Trace.h"

namespace {
constexpr const char* kServerFile = "shop_table_data.json";
constexpr const char* kCacheName = "dtsh";
}  // namespace

ShopTableDataManager::ShopTableDataManager() : MasterTable(kServerFile, kCacheName, TableSource::Shipped) {}

const JsonSchema& ShopTableDataManager::rowSchema() {
    static const JsonSchema schema = {
        {"id", JsonSchema::Kind::Int},
        {"product_id", JsonSchema::Kind::String},
        {"price", JsonSchema::Kind::Int},
    };
    return schema;
}

ShopTableData ShopTableDataManager::convert(const JsonRow& row) const {
    ShopTableData data;
    // "item_%d" only marks that an item is there; the first empty one ends the list.
    for (int i = 0; i < MAX_ITEMS; ++i) {
        const std::string n = std::to_string(i);
        // With item_0 and item_2 filled but item_1 empty, only the first item is taken.
        if (row.getString("item_" + n).empty()) {
            break;
        }
        data.items.emplace_back(static_cast<ConstEnum::BounusItemType>(row.getInt("item_id_" + n)),
                                row.getInt("value_" + n));
    }
    data.id = row.getInt("id");
    data.title = row.getString("title");
    data.subTitle = row.getString("sub_title");
    data.productId = row.getString("product_id");
    data.price = row.getInt("price");
    // Only exactly 1 sets the flag; 2 reads as false, like 0.
    data.isFirst = row.getInt("is_first") == 1;
    data.isBig = row.getInt("is_big") == 1;
    return data;
}

bool ShopTableDataManager::isForSale(const ShopTableData& row) {
    std::string fault;
    if (row.price <= 0) {
        fault = "price " + std::to_string(row.price);
    }
    for (const ShopItem& item : row.items) {
        // Keeps the first fault found: price 0 with an amount of -5 logs only "price 0". A row
        // without items passes if its price is positive.
        if (fault.empty() && item.value <= 0) {
            fault = "item amount " + std::to_string(item.value);
        }
    }
    if (fault.empty()) {
        return true;
    }
    pf::warn("shop_row", "row " + std::to_string(row.id) + " (" + row.productId + "): " + fault + ", not for sale");
    return false;
}

std::vector<ShopTableData> ShopTableDataManager::getDatas() const {
    std::vector<ShopTableData> out;
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        // Tested on the raw row, so a product already bought is neither converted nor warned about
        // by isForSale.
        if (row.getInt("is_first") == 1 && UserDataManager::getInstance()->alreadyBuyItem(row.getInt("id"))) {
            continue;
        }
        ShopTableData data = convert(row);
        if (isForSale(data)) {
            out.push_back(std::move(data));
        }
    }
    return out;
}

ShopTableData ShopTableDataManager::getData(int id) const {
    for (ShopTableData& data : getDatas()) {
        if (data.id == id) {
            // Copies the record out; the list it refers to lives only as long as the loop.
            return data;
        }
    }
    return ShopTableData();
}

ShopTableData ShopTableDataManager::getDataFromProductId(const std::string& productId) const {
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        if (row.getString("product_id") == productId) {
            ShopTableData data = convert(row);
            // The first row with this product id decides: if it is not for sale, later rows with
            // the same id are not tried.
            return isForSale(data) ? data : ShopTableData();
        }
    }
    return ShopTableData();
}

namespace {

int held(ConstEnum::BounusItemType type) {
    Currency currency;
    // currency has no value before this call, so it must not be read when the answer is false.
    if (!PlayerCurrencies::of(type, &currency)) {
        return 0;  // grants nothing, so it never overflows
    }
    return UserDataManager::getInstance()->currencies().amount(currency);
}

}  // namespace

// Answers the first type whose total would pass INT_MAX, or None when all fit; a total of exactly
// INT_MAX still fits.
ConstEnum::BounusItemType ShopTableDataManager::itemBeyondCap(const ShopTableData& row) {
    // Summed per kind: two items of one kind are one amount on arrival.
    std::map<ConstEnum::BounusItemType, int64_t> after;
    for (const ShopItem& item : row.items) {
        // The held amount enters the sum only at a type's first item. Holding 2147483600, a first
        // item of 30 gives 2147483630 and fits; a second gives 2147483660, over the limit of
        // 2147483647. The 64-bit sum lets that be compared without overflowing.
        auto [it, fresh] = after.try_emplace(item.type, held(item.type));
        it->second += item.value;
        if (it->second > INT_MAX) {
            return item.type;
        }
    }
    return ConstEnum::BounusItemType::None;
}

std::string ShopTableDataManager::capErrorText(ConstEnum::BounusItemType type) {
    const std::string name = BounusData::itemName(type);
    // A type without a name gives an empty text instead of a sentence lacking its subject.
    return name.empty() ? "" : name + "がいっぱいです";
}
