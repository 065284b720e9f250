/*
 * Tests the purchase signature check and the life of an order from init() through purchase to
 * consume(). Requests are answered in order through the listener, in a step once the scripted
 * delay is over, and Recorder turns the answers into texts that can be compared. An order stays
 * owned until it is consumed, and a record on disk carries it over script.reset(), which stands
 * for a restart. After a reset a test sets the listener and the delay again before init().
 */
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "billing/Signature.h"
#include "billing/Store.h"
#include "files/Files.h"
#include "testing/Hooks.h"

namespace {

using pf::billing::Product;
using pf::billing::Store;

TEST(BillingSignature, VerifiesOnlyTheSignedTextUnderTheRightKey) {
    const std::string key = pf::testing::StoreScript::publicKey();
    const std::string data = "{\"orderId\":\"GPA.1\"}";
    const std::string sig = pf::testing::StoreScript::sign(data);
    ASSERT_FALSE(sig.empty());
    std::string otherKeyDer;
    ASSERT_TRUE(pf::billing::base64Decode(key, otherKeyDer));
    // Flipping one bit keeps the length and the leading bytes of the key, so this case differs
    // from the garbage key, which holds no key at all.
    otherKeyDer[otherKeyDer.size() - 10] ^= 0x01;  // a different modulus
    struct Case {
        const char* name;
        std::string key, data, sig;
        bool ok;
    };
    // Each case changes one input of the good one. "!!!!" is not base64, while "AAAA" decodes to
    // three zero bytes that form no key. Cutting four characters removes one whole base64 group,
    // so that signature still decodes but comes out too short.
    const Case cases[] = {
        {"good", key, data, sig, true},
        {"changed text", key, data + " ", sig, false},
        {"other key", pf::billing::base64Encode(otherKeyDer), data, sig, false},
        {"empty signature", key, data, "", false},
        {"not base64", key, data, "!!!!", false},
        {"empty key", "", data, sig, false},
        {"garbage key", "AAAA", data, sig, false},
        {"truncated signature", key, data, sig.substr(0, sig.size() - 4), false},
    };
    for (const Case& c : cases) EXPECT_EQ(pf::billing::verifySignature(c.key, c.data, c.sig), c.ok) << c.name;
}

TEST(BillingSignature, Base64RoundTrips) {
    // Lengths 0 to 3 cover each padding form: "a" gives "YQ==", "ab" gives "YWI=" and "abc" gives
    // "YWJj". The last string is built with an explicit length because its first byte is zero,
    // which would otherwise end it at once.
    for (const std::string& s :
         {std::string(""), std::string("a"), std::string("ab"), std::string("abc"), std::string("\0\xff\x10", 3)}) {
        std::string back;
        ASSERT_TRUE(pf::billing::base64Decode(pf::billing::base64Encode(s), back));
        EXPECT_EQ(back, s);
    }
}

// Records the listener calls in order.
struct Recorder : pf::billing::Listener {
    std::vector<std::string> calls;
    // Filled by successes and restores only, so its indexes do not follow those of calls: after
    // "initialized 1" and "success a", product a is at 0 here.
    std::vector<Product> products;
    void onInitialized(bool ok) override { calls.push_back(std::string("initialized ") + (ok ? "1" : "0")); }
    void onSuccess(const Product& p) override {
        calls.push_back("success " + p.id);
        products.push_back(p);
    }
    void onFailure(const Product& p, const std::string& m) override { calls.push_back("failure " + p.id + " " + m); }
    void onCanceled(const Product& p) override { calls.push_back("canceled " + p.id); }
    void onRestored(const Product& p) override {
        calls.push_back("restored " + p.id);
        products.push_back(p);
    }
    void onProductRequestSuccess(const std::vector<Product>& ps) override {
        calls.push_back("products " + std::to_string(ps.size()));
    }
    void onProductRequestFailure(const std::string&) override { calls.push_back("products failed"); }
    void onRestoreComplete(bool ok, const std::string&) override {
        calls.push_back(std::string("restore complete ") + (ok ? "1" : "0"));
    }
};

class BillingStoreTest : public ServicesTest {
protected:
    Recorder rec;
    Store& store = Store::instance();
    pf::testing::StoreScript& script = pf::testing::StoreScript::instance();
};

TEST_F(BillingStoreTest, AnswersArriveInAStepAfterTheDelayWithSignedTransactions) {
    script.setCatalog({Product{"p3", "T", 120.0, "", "", "", ""}});
    store.setListener(&rec);
    store.init(nullptr);
    store.refresh();
    store.purchase("p3");
    // Applies to the next purchase only, so it has to stand right before it. The first p3
    // succeeds, the second is declined, and p4 gets the cancel set after that.
    script.nextFails("declined");
    store.purchase("p3");
    script.nextCanceled();
    store.purchase("p4");
    EXPECT_TRUE(rec.calls.empty());
    step(59);
    EXPECT_TRUE(rec.calls.empty());  // one second has not passed
    // 59 + 2 makes 61 steps, one more than a full second, so the result does not hang on which
    // side of the delay step 60 falls.
    step(2);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"initialized 1", "products 1", "success p3", "failure p3 declined",
                                                   "canceled p4"}));
    ASSERT_EQ(rec.products.size(), 1u);
    const Product& p = rec.products[0];
    EXPECT_FALSE(p.orderId.empty());
    EXPECT_FALSE(p.purchaseToken.empty());
    EXPECT_NE(p.receipt.find("\"productId\":\"p3\""), std::string::npos);
    // The receipt is the exact text that was signed, so it has to be kept byte for byte for this
    // check to pass.
    EXPECT_TRUE(pf::billing::verifySignature(pf::testing::StoreScript::publicKey(), p.receipt, p.signature));
}

TEST_F(BillingStoreTest, UnconsumedPurchasesComeBackAtTheNextInit) {
    // Even with no delay the answers are read only after a step().
    script.setDelay(0);
    store.setListener(&rec);
    store.init(nullptr);
    store.purchase("a");
    store.purchase("b");
    step();
    ASSERT_EQ(rec.products.size(), 2u);
    EXPECT_TRUE(store.consume(rec.products[0]));
    EXPECT_FALSE(store.consume(rec.products[0]));  // once only
    // Only the texts are cleared. The products keep a and b at 0 and 1, so the restored b lands at
    // 2 and is compared with index 1 below.
    rec.calls.clear();
    store.init(nullptr);  // a restart of the plug-in
    step();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"initialized 1", "restored b"}));
    EXPECT_EQ(rec.products.back().orderId, rec.products[1].orderId);
}

// reset() forgets everything in memory, as a process that ends does; the home keeps the store's record.
TEST_F(BillingStoreTest, OrdersOutliveTheProcessAndTheirIdsNeverRepeat) {
    script.setDelay(0);
    store.setListener(&rec);
    store.init(nullptr);
    store.purchase("a");
    store.purchase("b");
    step();
    ASSERT_EQ(rec.products.size(), 2u);
    // Copied out because rec is replaced before the second launch, which still needs both orders.
    const Product a = rec.products[0], b = rec.products[1];
    ASSERT_TRUE(store.consume(a));

    script.reset();  // the next launch
    rec = Recorder();
    store.setListener(&rec);
    script.setDelay(0);
    store.init(nullptr);
    store.purchase("a");
    step();
    // The restore is reported before the new purchase, so products[0] is the old b and products[1]
    // the new a.
    ASSERT_EQ(rec.calls, (std::vector<std::string>{"initialized 1", "restored b", "success a"}));
    EXPECT_EQ(rec.products[0].orderId, b.orderId);
    EXPECT_EQ(rec.products[0].receipt, b.receipt);
    EXPECT_EQ(rec.products[0].signature, b.signature);
    const std::string third = rec.products[1].orderId;
    // The new id must differ from a's as well, although a was consumed and is no longer owned.
    for (const std::string& earlier : {a.orderId, b.orderId}) EXPECT_NE(third, earlier);
    EXPECT_FALSE(store.consume(a));  // consumed in the first launch stays consumed
}

TEST_F(BillingStoreTest, ARecordThatCannotBeWrittenChargesNothingAndForgetsNothing) {
    script.setDelay(0);
    store.setListener(&rec);
    store.init(nullptr);
    // One write uses up the failure. The order for a meets it, so the order for b is recorded and
    // succeeds.
    pf::testing::failNextWrite();
    store.purchase("a");  // the charge is not recorded: not made
    store.purchase("b");
    step();
    ASSERT_EQ(rec.calls, (std::vector<std::string>{"initialized 1", "failure a the store could not record the order",
                                                   "success b"}));
    // Index 0 is b, because a failure adds no product.
    const Product b = rec.products[0];
    pf::testing::failNextWrite();
    EXPECT_FALSE(store.consume(b));  // the consume is not recorded: still owned
    ASSERT_EQ(store.owned().size(), 1u);

    script.reset();
    rec = Recorder();
    store.setListener(&rec);
    script.setDelay(0);
    store.init(nullptr);
    step();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"initialized 1", "restored b"}));
    // Works now because the failed consume left b in the record, from which this launch restored
    // it.
    EXPECT_TRUE(store.consume(b));
}

TEST_F(BillingStoreTest, ADamagedRecordIsKeptAsideAndNoOrderIdComesAgain) {
    script.setDelay(0);
    store.setListener(&rec);
    store.init(nullptr);
    store.purchase("a");
    step();
    ASSERT_EQ(rec.products.size(), 1u);
    const std::string first = rec.products[0].orderId;
    const std::string path = Store::recordPath();
    // The first 40 characters leave a record that breaks off part way. The text is kept to compare
    // with the file set aside.
    const std::string damaged = pf::Files::instance().readText(path).substr(0, 40);
    ASSERT_TRUE(pf::Files::instance().writeText(path, damaged));

    script.reset();
    rec = Recorder();
    store.setListener(&rec);
    script.setDelay(0);
    store.init(nullptr);
    store.purchase("a");
    step();
    EXPECT_TRUE(pf::Trace::instance().has("warn.billing_record", "damaged"));
    // No "restored a" appears: an order in a damaged record does not come back as owned, and
    // buying goes on from an empty list.
    ASSERT_EQ(rec.calls, (std::vector<std::string>{"initialized 1", "success a"}));
    // The first id could no longer be read from the record, yet it must not be given out again.
    EXPECT_NE(rec.products[0].orderId, first);
    EXPECT_EQ(pf::Files::instance().readText(path + ".corrupt-1"), damaged);
}

TEST_F(BillingStoreTest, APurchaseBeforeInitFails) {
    script.setDelay(0);
    store.setListener(&rec);
    // The refusal comes through onFailure in a step, like other answers, so the listener has to be
    // set even though init() has not run.
    store.purchase("a");
    step();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"failure a store not initialised"}));
}

}  // namespace
