// The store-billing plug-in stand-in: init, listener, product refresh,
// purchase by product id, consumption. Every answer reaches the listener on
// the main thread inside a frame step, a set delay after the request (1 s by
// default). A purchase stays owned until the game consumes it; owned purchases
// come back through onRestored at the next init, as the real store hands back
// purchases that were never consumed.
//
// Like a device's store, it remembers across launches: its order counter and the
// unconsumed orders live in a record of its own under the home
// (<home>/billing/orders.plist, written atomically at every charge and consume),
// read again whenever the home changes or after reset(). Order ids therefore never
// repeat on one home, and an order charged before a kill is handed back at the next
// init. A charge that cannot be recorded is not made (the purchase fails); a consume
// that cannot be recorded is undone (the order stays owned).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "billing/Listener.h"
#include "billing/Product.h"

namespace pf::billing {

// Unanswered: the store takes the request and never reports on it.
enum class Outcome { Success, Failure, Cancel, Unanswered };

class Store final {
public:
    static Store& instance();

    void setListener(Listener* listener);
    // No listener any more, if it is still this one (its owner is going away).
    void dropListener(const Listener* listener);
    void init(const char* config);
    void refresh();
    void purchase(const std::string& productId);
    // After the game has granted and saved a purchase. False for an order the
    // store does not hold (already consumed, or never made).
    bool consume(const Product& p);
    // Owned purchases again through onRestored, then onRestoreComplete.
    void restore();

    // --- the stand-in's controls (testing::StoreScript drives these) ---
    void setCatalog(std::vector<Product> catalog);
    void setProductRequestFails(bool fails);
    void queueOutcome(Outcome o, const std::string& message = "");
    void setDelay(double seconds);
    // Signs each receipt (testing::StoreScript sets the stand-in key); unsigned
    // receipts without a signer.
    void setSigner(std::function<std::string(const std::string&)> signer);
    // Deliver on a thread of the plug-in's own instead of the main thread.
    void setDeliverOnPluginThread(bool on);
    // A new transaction for a product, signed, held as owned and recorded in the
    // home (a failed record is traced as warn.billing_record and kept in memory).
    Product makeTransaction(const std::string& productId);
    // An unprompted onRestored of a transaction (a new or a re-delivered one).
    void deliverRestored(const Product& p);
    // A success delivered again, as a plug-in does after a cut-off.
    void deliverSuccessAgain(const Product& p);
    std::vector<Product> owned();
    std::vector<std::string> consumedOrders() const;
    const Product& lastTransaction() const { return last_; }
    void joinPluginThreads();
    // Tests: no listener, default outcomes, nothing in memory; what the home's record
    // holds is read again at the next use, as a new process would.
    void reset();
    // Where the record of the current home lies.
    static std::string recordPath();

private:
    Store();
    using Call = std::function<void(Listener&)>;
    void deliver(const std::string& what, Call call);
    void scheduleAt(double due, uint64_t generation, std::function<void()> fn);
    // A signed transaction, owned and recorded; false (nothing owned, the number
    // used up) when the record could not be written.
    bool charge(const std::string& productId, Product& out);
    // The home's record in memory (read when the home changed or after reset).
    void loadLocked();
    bool saveLocked();

    mutable std::mutex mutex_;
    Listener* listener_ = nullptr;
    bool initialized_ = false;
    std::vector<Product> catalog_;
    bool productRequestFails_ = false;
    std::deque<std::pair<Outcome, std::string>> outcomes_;
    double delay_ = 1.0;
    std::function<std::string(const std::string&)> signer_;
    bool pluginThread_ = false;
    std::vector<std::thread> threads_;
    std::vector<Product> owned_;
    std::vector<std::string> consumed_;
    Product last_;
    uint64_t nextOrder_ = 1;
    bool loaded_ = false;
    std::string loadedHome_;
    uint64_t generation_ = 1;
};

}  // namespace pf::billing
