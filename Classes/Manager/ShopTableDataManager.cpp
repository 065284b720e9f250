/*
 * Turns the rows of the shipped shop table into entries for two uses: showing the shop and paying
 * a purchase. getDatas() leaves out once-only entries already bought, and getData() searches that
 * filtered list, so the id of such an entry gives the default record. getDataFromProductId() goes
 * to the rows directly and never asks about past purchases.
 */
#include "Manager/ShopTableDataManager.h"

#include <string>

#include "Manager/UserDataManager.h"

namespace {
constexpr const char* kServerFile = "shop_table_data.json";
constexpr const char* kCacheName = "dtsh";
} // namespace

ShopTableDataManager::ShopTableDataManager() : MasterTable(kServerFile, kCacheName, TableSource::Shipped)
{
}

const JsonSchema& ShopTableDataManager::rowSchema()
{
    static const JsonSchema schema = {
        {"id", JsonSchema::Kind::Int},
        {"product_id", JsonSchema::Kind::String},
        {"price", JsonSchema::Kind::Int},
    };
    return schema;
}

ShopTableData ShopTableDataManager::convert(const JsonRow& row) const
{
    ShopTableData data;
    // "item_%d" only marks that an item is there; the first empty one ends the list.
    for (int i = 0; i < MAX_ITEMS; ++i) {
        // For i = 1 the columns are item_1, item_id_1 and value_1. If item_0 is filled, item_1
        // empty and item_2 filled, the entry gets one item and item_2 is never read.
        const std::string n = std::to_string(i);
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
    data.isFirst = row.getInt("is_first") == 1;
    data.isBig = row.getInt("is_big") == 1;
    return data;
}

std::vector<ShopTableData> ShopTableDataManager::getDatas() const
{
    std::vector<ShopTableData> out;
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        // The purchase record is asked only for rows whose is_first is exactly 1, the same test
        // convert() uses for isFirst.
        if (row.getInt("is_first") == 1 && UserDataManager::getInstance()->alreadyBuyItem(row.getInt("id"))) {
            continue;
        }
        out.push_back(convert(row));
    }
    return out;
}

ShopTableData ShopTableDataManager::getData(int id) const
{
    // The filtered list lives only for this call, so the match is returned by value.
    for (ShopTableData& data : getDatas()) {
        if (data.id == id) {
            return data;
        }
    }
    return ShopTableData();
}

ShopTableData ShopTableDataManager::getDataFromProductId(const std::string& productId) const
{
    const JsonTable table = readTable(kCacheName, rowSchema());
    for (const JsonRow& row : table.rows()) {
        if (row.getString("product_id") == productId) {
            return convert(row);
        }
    }
    return ShopTableData();
}
