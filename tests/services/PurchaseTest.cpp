#include <gtest/gtest.h>

#include "PurchaseFixture.h"
#include "base/Log.h"
#include "billing/Store.h"
#include "events/CustomEvents.h"
#include "testing/Hooks.h"

namespace {

using pf::billing::Product;

using purchase_test::PurchaseTest;

TEST_F(PurchaseTest, SuccessGrantsReportsAndAnnouncesInOrderThenNeverPaysTheOrderAgain) {
    const int crystals = user->getHasCrystal();
    buy("p3");
    EXPECT_EQ(user->getHasCrystal(), crystals + 100);

    std::vector<std::string> order;
    for (const auto& r : pf::Trace::instance().records())
        if (r.channel == "test.event" || r.channel == "analytics.event" || r.channel == "attribution.purchase")
            order.push_back(r.channel + " " + r.text);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "test.event did_change_has_crystal");
    EXPECT_EQ(order[1], "analytics.event \"エデンの園\" \"課金購入\" \"T\" 0");
    const std::string tail = " \"p3\" \"T\" 0 120 1 \"オーブ\"";
    ASSERT_GT(order[2].size(), tail.size());
    EXPECT_EQ(order[2].substr(order[2].size() - tail.size()), tail);
    EXPECT_EQ(order[2].find("attribution.purchase \"\""), std::string::npos);  // a fresh UUID as order id
    EXPECT_EQ(order[3], "test.event vivane_purchase_started");

    const Product p = store.lastTransaction();
    EXPECT_TRUE(PurchaseEventHandler::isGranted(p.orderId));
    EXPECT_EQ(store.consumedOrders(), std::vector<std::string>{p.orderId});

    // The same order again, after a restart: restored, or delivered twice.
    pf::KeyValueStore::instance().reopen();
    user->reset();
    pf::Trace::instance().clear();
    script.restoredAgain(p);
    script.successAgain(p);
    step(3);
    EXPECT_EQ(user->getHasCrystal(), crystals + 100);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(traced("analytics.").empty());
}

TEST_F(PurchaseTest, RestoreOfANewOrderGrantsAndAnnouncesWithoutReports) {
    const int crystals = user->getHasCrystal();
    script.restored("p3");
    step(2);
    EXPECT_EQ(user->getHasCrystal(), crystals + 100);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"test.event did_change_has_crystal", "test.event vivane_purchase_started"}));
    EXPECT_TRUE(traced("analytics.").empty());
    EXPECT_TRUE(traced("attribution.").empty());
}

TEST_F(PurchaseTest, OnceOnlyPackIsMarkedBoughtAndStillReportsItsOwnRow) {
    const int crystals = user->getHasCrystal();
    bool boughtAtCompletion = false;
    pf::CustomEvents::instance().on(
        PurchaseEventConst::Started, [&] { boughtAtCompletion = user->alreadyBuyItem(5); }, this);
    buy("p5");
    EXPECT_EQ(user->getHasCrystal(), crystals + 300);
    EXPECT_TRUE(boughtAtCompletion);  // a listener of Started hears the completion
    EXPECT_TRUE(pf::Trace::instance().has("analytics.event", "\"Pack\""));
    EXPECT_TRUE(pf::Trace::instance().has("attribution.purchase", "\"p5\" \"Pack\" 0 360 1"));
    for (const ShopTableData& row : Singleton<ShopTableDataManager>::getInstance()->getDatas()) EXPECT_NE(row.id, 5);
}

// A product no row sells, and one whose row is damaged (a price and a grant below 0):
// nothing is taken or given, and the order stays with the store.
TEST_F(PurchaseTest, AProductNoSoundRowSellsGrantsNothingAndFails) {
    const int crystals = user->getHasCrystal();
    for (const char* product : {"p9", "pneg"}) {
        SCOPED_TRACE(product);
        pf::Trace::instance().clear();
        pf::LogCapture log;
        buy(product);
        EXPECT_EQ(user->getHasCrystal(), crystals);
        EXPECT_EQ(events(), std::vector<std::string>{"test.event vivane_purchase_failed"});
        EXPECT_TRUE(traced("analytics.").empty());
        EXPECT_TRUE(traced("attribution.").empty());
        EXPECT_TRUE(log.contains(product));
    }
    EXPECT_EQ(store.owned().size(), 2u);  // kept with the store: paid once the shop sells them soundly
    EXPECT_TRUE(store.consumedOrders().empty());
}

// An order whose crystals would pass 2,147,483,647 (one that was charged while the
// shop could not see it, or handed back later) is never granted clipped: it stays with
// the store and pays in full at a launch where it fits.
TEST_F(PurchaseTest, AnOrderThatCannotBeHeldIsNotGrantedUntilItFits) {
    user->setCrystal(2147483600, false);
    const Product p = script.restored("p3");
    step(2);
    EXPECT_EQ(user->getHasCrystal(), 2147483600);
    EXPECT_EQ(events(), std::vector<std::string>{"test.event vivane_purchase_failed"});
    EXPECT_FALSE(PurchaseEventHandler::isGranted(p.orderId));
    EXPECT_TRUE(store.consumedOrders().empty());

    user->useCrystal(1000, false);
    script.reset();  // the next launch
    store.setListener(&handler);
    script.setDelay(0);
    store.init(nullptr);
    step(3);
    EXPECT_EQ(user->getHasCrystal(), 2147482700);
    EXPECT_EQ(store.consumedOrders(), std::vector<std::string>{p.orderId});
    EXPECT_TRUE(PurchaseEventHandler::isGranted(p.orderId));
}

TEST_F(PurchaseTest, ReceiptsWithoutTheStoresSignatureFail) {
    const int crystals = user->getHasCrystal();
    struct Case {
        const char* name;
        std::function<void()> deliver;
    };
    // In the two cases with another product or order, the receipt and its signature still match
    // each other. Only a comparison of the receipt's content with the delivered id and order can
    // refuse them.
    const Case cases[] = {
        {"forged", [&] { script.restoredAgain(script.forged("p3")); }},
        {"unsigned",
         [&] {
             Product p = store.makeTransaction("p3");
             p.signature.clear();
             script.restoredAgain(p);
         }},
        {"receipt of another product",
         [&] {
             Product p = store.makeTransaction("p3");
             p.id = "p5";
             script.restoredAgain(p);
         }},
        {"receipt of another order",
         [&] {
             Product p = store.makeTransaction("p3");
             p.orderId = "GPA.other";
             script.restoredAgain(p);
         }},
        {"key setting changed",
         [&] {
             ServiceSettings::setStorePublicKey("MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE");
             script.restored("p3");
         }},
        // A build that sets no key trusts nothing.
        {"no key configured",
         [&] {
             ServiceSettings::resetToDefaults();
             script.restored("p3");
         }},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so one failure event here belongs to this delivery alone.
        pf::Trace::instance().clear();
        pf::LogCapture log;
        c.deliver();
        step(2);
        EXPECT_EQ(events(), std::vector<std::string>{"test.event vivane_purchase_failed"}) << c.name;
        EXPECT_EQ(user->getHasCrystal(), crystals) << c.name;
        // The message about a missing key may appear only in the case without one; a wrong key
        // fails without it.
        EXPECT_EQ(log.contains("no store public key is configured"), std::string(c.name) == "no key configured")
            << c.name;
        // The last two cases change the key, so it is set again after each case to keep the cases
        // independent.
        ServiceSettings::setStorePublicKey(pf::testing::StoreScript::publicKey());
    }
    // A refused order is never consumed, so it stays with the store.
    EXPECT_TRUE(store.consumedOrders().empty());
}

TEST_F(PurchaseTest, FailureAndCancelOnlyAnnounce) {
    script.nextFails("declined");
    buy("p3");
    script.nextCanceled();
    buy("p3");
    EXPECT_EQ(events(),
              (std::vector<std::string>{"test.event vivane_purchase_failed", "test.event vivane_purchase_canceled"}));
    EXPECT_TRUE(traced("analytics.").empty());
    EXPECT_EQ(std::string(PurchaseEventConst::Started), PurchaseEventConst::Complated);
}

TEST_F(PurchaseTest, AGrantWhoseOrderMarkCannotBeSavedIsNotConsumedAndNeverPaysTwice) {
    const int crystals = user->getHasCrystal();
    // The one flush of the crystals and the order's mark fails.
    pf::CustomEvents::instance().on(
        "did_change_has_crystal", [] { pf::testing::failNextStoreFlush(); }, this);
    buy("p3");
    // Taken off so that a later change of crystals cannot arm another failure. It removes the
    // fixture's own recorder for this name too.
    pf::CustomEvents::instance().offName("did_change_has_crystal");
    const Product p = store.lastTransaction();
    EXPECT_EQ(user->getHasCrystal(), crystals + 100);
    // The player has the crystals in memory, but the order must stay with the store until its mark
    // is saved. Otherwise a restart could lose the purchase.
    EXPECT_TRUE(store.consumedOrders().empty());
    EXPECT_EQ(store.owned().size(), 1u);

    // Handed back at the next plug-in start: saved now, consumed, not paid again.
    store.init(nullptr);
    step(3);
    // The count is still 100 above the start: the returned order was recognised although its mark
    // had not been saved before.
    EXPECT_EQ(user->getHasCrystal(), crystals + 100);
    EXPECT_EQ(store.consumedOrders(), std::vector<std::string>{p.orderId});
    pf::KeyValueStore::instance().reopen();
    EXPECT_TRUE(PurchaseEventHandler::isGranted(p.orderId));
}

TEST_F(PurchaseTest, PurchasesRestoredBeforeThePlayerIsLoadedWaitForTheSetUp) {
    // As a new process finds the save: 500 crystals and 3,000 coins on disk, the
    // player data not yet loaded (its cache still empty).
    forgetPlayer();
    auto& kv = pf::KeyValueStore::instance();
    kv.setInt("has_crystal", 500);
    kv.setInt("has_coin", 3000);
    kv.setBool("already_initialize", true);
    // Saved first, so that these amounts count as the player's existing save when the purchases
    // arrive.
    ASSERT_TRUE(kv.flush());
    const Product first = script.restored("p3");
    const Product second = script.restored("p3");
    step(3);
    // The answers have been delivered by now, but nothing is paid, marked or consumed while the
    // player is not loaded. Paying at this point would start from the empty cache and not from the
    // 500 crystals.
    EXPECT_EQ(kv.getInt("has_crystal"), 500);
    EXPECT_FALSE(PurchaseEventHandler::isGranted(first.orderId));
    EXPECT_TRUE(store.consumedOrders().empty());
    EXPECT_TRUE(events().empty());

    Singleton<GodDataManager>::getInstance()->setup();
    user->setup();
    // Setting up the player pays the waiting orders at once, with no further step: 500 + 100 + 100
    // = 700.
    EXPECT_EQ(user->getHasCrystal(), 700);
    // The coins must come through untouched, although only crystals were paid.
    EXPECT_EQ(user->getHasCoin(), 3000);
    EXPECT_EQ(store.consumedOrders(), (std::vector<std::string>{first.orderId, second.orderId}));
    pf::KeyValueStore::instance().reopen();
    user->reset();
    EXPECT_EQ(user->getHasCrystal(), 700);
    EXPECT_EQ(user->getHasCoin(), 3000);
}

TEST_F(PurchaseTest, BoughtCoinsAreNeverClippedByTheCapAndEarningStaysCapped) {
    ASSERT_EQ(user->getMaxCoin(), 10000);
    // 5000 coins plus the 10,000 of the pack make 15,000, which is above the cap of 10,000 and
    // must be kept in full.
    user->setCoin(5000, false);
    buy("p7");
    EXPECT_EQ(user->getHasCoin(), 15000);
    EXPECT_EQ(user->getHasDiamond(), 100);
    // Earning adds nothing above the cap and takes nothing away; spending works.
    EXPECT_FALSE(user->addCoin(250, true));
    EXPECT_EQ(user->getHasCoin(), 15000);
    // Spending starts from the full amount: 15,000 - 6,000 = 9,000, which is below the cap again.
    EXPECT_TRUE(user->useCoin(6000, true));
    EXPECT_EQ(user->getHasCoin(), 9000);
    // 9,000 + 2,000 would be 11,000, so the amount stops at 10,000. The result is false because
    // not all of it could be added.
    EXPECT_FALSE(user->addCoin(2000, true));
    EXPECT_EQ(user->getHasCoin(), 10000);
    pf::KeyValueStore::instance().reopen();
    user->reset();
    EXPECT_EQ(user->getHasCoin(), 10000);
}

}  // namespace
