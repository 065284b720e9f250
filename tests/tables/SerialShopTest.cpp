/*
 * Checks gift codes and shop packs, each against a small table its fixture writes. The serial
 * tests cover exact matching of typed text and which codes may be marked as used in the key-value
 * store. The shop tests cover how a row's numbered item columns become a list, and which rows are
 * offered. Buying state matters only to some lookups: a bought once-only pack leaves the list and
 * the id lookup but can still be found by its product id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/SerialTableDataManager.h"
#include "Manager/ShopTableDataManager.h"
#include "TablesFixture.h"
#include "base/Trace.h"

namespace {

class SerialTest : public tables_fixture::TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        // The first two codes differ only in case and must stay separate entries. The third has
        // its item id as text instead of a number, which makes the whole row unusable.
        writeTable("dtsc",
                   R"({"code":"abc","message":"ありがとう %s %n","item_id_0":3,"value_0":100,"item_id_1":0,"value_1":0},
                             {"code":"ABC","message":"大文字","item_id_0":7,"value_0":1,"item_id_1":2,"value_1":5},
                             {"code":"broken","message":"x","item_id_0":"3","value_0":1,"item_id_1":0,"value_1":0})");
    }
    static const SerialTableDataManager& serial() { return *SerialTableDataManager::getInstance(); }
};

TEST_F(SerialTest, CodesMatchByteForByte) {
    const SerialTableData abc = serial().getData("abc");
    ASSERT_FALSE(abc.isNull());
    EXPECT_EQ(abc.message, "ありがとう %s %n");
    // Both item slots are kept even when the second has id 0, which reads as type None. Shop rows
    // differ: their list ends at the first empty item mark.
    ASSERT_EQ(abc.items.size(), 2u);
    EXPECT_EQ(abc.items[0].type, ConstEnum::BounusItemType::Crystal);
    EXPECT_EQ(abc.items[0].value, 100);
    EXPECT_EQ(abc.items[1].type, ConstEnum::BounusItemType::None);
    EXPECT_EQ(serial().getData("ABC").items[1].value, 5);

    // The length argument in the "abc" case with a zero byte keeps that byte as a fourth
    // character; without it the string would end there and equal the valid code.
    for (const std::string& typed : {std::string(" abc"), std::string("abc "), std::string("Abc"), std::string(""),
                                     std::string("broken"), std::string("abc\0", 4), std::string(65, 'a') + "abc"}) {
        EXPECT_TRUE(serial().getData(typed).isNull()) << typed;
    }
}

TEST_F(SerialTest, OnlyRealCodesAreMarkedUsed) {
    EXPECT_FALSE(serial().isUseCode("abc"));
    serial().useCode("abc");
    // Reopening the store before reading shows that the mark was saved and not merely held in
    // memory.
    pf::KeyValueStore::instance().reopen();
    EXPECT_TRUE(serial().isUseCode("abc"));
    EXPECT_FALSE(serial().isUseCode("ABC"));
    EXPECT_FALSE(serial().isUseCode(" abc"));

    // Typed text that is no code creates no key, whatever it holds.
    for (const std::string& typed :
         {std::string("x'); DROP TABLE kv; --"), std::string("%s%n%d"), std::string(" abc"), std::string(10000, 'z')}) {
        serial().useCode(typed);
        // The typed text would become part of the key name, so the store is asked for that exact
        // key as well as through isUseCode().
        EXPECT_FALSE(pf::KeyValueStore::instance().has("used_code_" + typed));
        EXPECT_FALSE(serial().isUseCode(typed));
    }

    // The user's own secret code is accepted by useCode() too, so it can be marked like a code
    // from the table. The check for an empty value keeps the lines after it meaningful.
    const std::string own = UserDataManager::getInstance()->getSecretCode();
    ASSERT_FALSE(own.empty());
    serial().useCode(own);
    EXPECT_TRUE(serial().isUseCode(own));
}

TEST_F(SerialTest, TableIsReadFromTheWritableDirectory) {
    EXPECT_EQ(serial().getFileFullPath("dtsc"), pf::Files::instance().writablePath() + "dtsc");
    pf::Files::instance().removeFile(pf::Files::instance().writablePath() + "dtsc");
    // Once the file is gone from the writable directory the code is unknown; no other copy of the
    // table steps in.
    EXPECT_TRUE(serial().getData("abc").isNull());
}

class ShopTest : public tables_fixture::TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        // Row 5 is a once-only pack with three items. Row 6 has 2 in is_first and an empty item_1
        // before a filled item_2. Row 7 lacks several columns and has an empty item_0, yet still
        // loads, with no items.
        writeTable("dtsh", R"(
            {"id":5,"title":"初回","sub_title":"一回限り","product_id":"p.first","price":360,"is_first":1,"is_big":1,
             "item_0":"a","item_id_0":3,"value_0":300,"item_1":"b","item_id_1":6,"value_1":1,"item_2":"c","item_id_2":8,"value_2":1},
            {"id":6,"title":"いつでも","sub_title":"","product_id":"p.any","price":120,"is_first":2,"is_big":0,
             "item_0":"a","item_id_0":3,"value_0":100,"item_1":"","item_id_1":2,"value_1":9,"item_2":"c","item_id_2":2,"value_2":9},
            {"id":7,"title":"空","product_id":"p.none","price":100,"item_0":"","item_1":"b","item_id_1":3,"value_1":1})");
    }
    static const ShopTableDataManager& shop() { return *ShopTableDataManager::getInstance(); }
};

TEST_F(ShopTest, RowsAndTheirItems) {
    const std::vector<ShopTableData> rows = shop().getDatas();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].isFirst);
    EXPECT_TRUE(rows[0].isBig);
    ASSERT_EQ(rows[0].items.size(), 3u);
    EXPECT_EQ(rows[0].items[2].type, ConstEnum::BounusItemType::GachaRareTicket);
    EXPECT_EQ(rows[0].subTitle, "一回限り");
    EXPECT_EQ(rows[0].price, 360);
    EXPECT_FALSE(rows[1].isFirst) << "only 1 marks a once-only pack";
    EXPECT_EQ(rows[1].items.size(), 1u) << "the first empty item mark ends the list";
    EXPECT_TRUE(rows[2].items.empty());
    EXPECT_EQ(shop().getData(6).productId, "p.any");
    EXPECT_TRUE(shop().getData(99).isNull());
    EXPECT_TRUE(shop().getDataFromProductId("p.unknown").items.empty());
}

TEST_F(ShopTest, BoughtOnceOnlyPackIsHiddenButStillPaysAPurchase) {
    UserDataManager::getInstance()->setAlreadyBuyItem(5);
    const std::vector<ShopTableData> rows = shop().getDatas();
    // Row 5 drops out and row 6 moves up to index 0. Looking up the bought pack by id gives an
    // empty entry with id 0.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 6);
    EXPECT_EQ(shop().getData(5).id, 0);
    // A restored purchase of the pack is still found for the purchase listener.
    const ShopTableData restored = shop().getDataFromProductId("p.first");
    EXPECT_EQ(restored.id, 5);
    EXPECT_EQ(restored.items.size(), 3u);
}

// A damaged or altered copy of the table: a price or an item amount of 0 or less is
// not for sale, wherever the entry is looked up.
TEST_F(ShopTest, EntriesWithAPriceOrAnAmountOfZeroOrLessAreNotForSale) {
    // Each bad row fails in its own way: price 0, negative price and amount, negative amount
    // alone, and a zero amount in the second item. The last shows that one bad item rejects the
    // whole row, not just that item.
    writeTable("dtsh", R"(
        {"id":1,"title":"ok","product_id":"p.ok","price":120,"item_0":"a","item_id_0":3,"value_0":100},
        {"id":2,"title":"free","product_id":"p.free","price":0,"item_0":"a","item_id_0":3,"value_0":100},
        {"id":3,"title":"neg","product_id":"p.neg","price":-120,"item_0":"a","item_id_0":3,"value_0":-100},
        {"id":4,"title":"takes","product_id":"p.takes","price":120,"item_0":"a","item_id_0":3,"value_0":-100},
        {"id":5,"title":"zero","product_id":"p.zero","price":120,"item_0":"a","item_id_0":3,"value_0":100,
         "item_1":"b","item_id_1":6,"value_1":0})");
    // Cleared so that the warnings found below come from the load that follows.
    pf::Trace::instance().clear();
    const std::vector<ShopTableData> rows = shop().getDatas();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 1);
    for (int id : {2, 3, 4, 5}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(shop().getData(id).isNull());
        // The space after the number keeps one id from matching a longer one: "row 2 " is not
        // found in "row 25 ".
        EXPECT_TRUE(pf::Trace::instance().has("warn.shop_row", "row " + std::to_string(id) + " "));
    }
    for (const char* product : {"p.free", "p.neg", "p.takes", "p.zero"}) {
        EXPECT_TRUE(shop().getDataFromProductId(product).isNull()) << product;
    }
    EXPECT_EQ(shop().getDataFromProductId("p.ok").id, 1);
}

}  // namespace
