// A set-up player, a small shop table ({id 3, "T", "p3", 120 yen, 100
// crystals}, the once-only pack {id 5, "Pack", "p5", 360 yen} and {id 7, "p7",
// 100 diamonds and 10,000 coins}, the damaged row {id 8, "pneg", ￥-120, -100
// crystals}), a coin cap of 10,000, the
// purchase listener registered with an initialised store that answers at once,
// and the purchase events recorded in the trace as "test.event <name>".
#pragma once

#include <gtest/gtest.h>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/ShopTableDataManager.h"
#include "SDK/PurchaseEventConst.h"
#include "SDK/PurchaseEventHandler.h"
#include "ServicesTest.h"
#include "billing/Store.h"
#include "events/CustomEvents.h"

namespace purchase_test {

constexpr const char* kShop = R"({"data":[
 {"id":3,"title":"T","sub_title":"","product_id":"p3","price":120,"is_first":0,"is_big":0,
  "item_0":"クリスタル","item_id_0":3,"value_0":100,"item_1":"","item_id_1":0,"value_1":0},
 {"id":5,"title":"Pack","sub_title":"","product_id":"p5","price":360,"is_first":1,"is_big":1,
  "item_0":"クリスタル","item_id_0":3,"value_0":300,"item_1":"ゴールドカード","item_id_1":6,"value_1":1},
 {"id":7,"title":"ダイヤ大盛りパック","sub_title":"","product_id":"p7","price":600,"is_first":0,"is_big":0,
  "item_0":"ダイヤ","item_id_0":2,"value_0":100,"item_1":"ソウル","item_id_1":1,"value_1":10000},
 {"id":8,"title":"Bad","sub_title":"","product_id":"pneg","price":-120,"is_first":0,"is_big":0,
  "item_0":"クリスタル","item_id_0":3,"value_0":-100,"item_1":"","item_id_1":0,"value_1":0}
]})";

// God level 1 caps the coins at 10,000.
constexpr const char* kGodLevels = R"({"data":[
 {"level":1,"max_coin":10000,"trainer_level":1,"fridge_level":1,"farm_level":1,"levelup_chara_level":0,
  "require_levelup_chara_level":5}
]})";

class PurchaseTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_TRUE(pf::Files::instance().writeText(pf::Files::instance().writablePath() + "dog", kGodLevels));
        user = setUpPlayer(16);
        ASSERT_TRUE(pf::Files::instance().writeText(pf::Files::instance().writablePath() + "dtsh", kShop));
        BaseLoadDataManager::clearDocumentCache();
        for (const char* name : {PurchaseEventConst::Complated, PurchaseEventConst::Canceled,
                                 PurchaseEventConst::Failed, "did_change_has_crystal"})
            pf::CustomEvents::instance().on(
                name, [name] { pf::Trace::instance().record("test.event", name); }, this);
        store.setListener(&handler);
        script.setDelay(0);
        store.init(nullptr);
        step();
        pf::Trace::instance().clear();
    }
    void TearDown() override {
        pf::CustomEvents::instance().offOwner(this);
        forgetPlayer();
        BaseLoadDataManager::clearDocumentCache();
        ServicesTest::TearDown();
    }

    // Purchases and lets the answer arrive: the plug-in's delivery, then the
    // listener's posted work.
    void buy(const std::string& id) {
        store.purchase(id);
        step(2);
    }
    static std::vector<std::string> events() { return traced("test.event"); }

    PurchaseEventHandler handler;
    pf::billing::Store& store = pf::billing::Store::instance();
    pf::testing::StoreScript& script = pf::testing::StoreScript::instance();
    UserDataManager* user = nullptr;
};

}  // namespace purchase_test
