// The store-billing plug-in stand-in: init, listener, product refresh,
// purchase by product id, consumption. Every answer reaches the listener on
// the main thread inside a frame step, a set delay after the request (1 s by
// default). A purchase stays owned until the game consumes it; owned purchases
// come back through onRestored at the next init, as the real store hands back
// purchases that were never consumed.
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
    // A new transaction for a product, signed, held as owned.
    Product makeTransaction(const std::string& productId);
    // An unprompted onRestored of a transaction (a new or a re-delivered one).
    void deliverRestored(const Product& p);
    // A success delivered again, as a plug-in does after a cut-off.
    void deliverSuccessAgain(const Product& p);
    std::vector<Product> owned() const;
    std::vector<std::string> consumedOrders() const;
    const Product& lastTransaction() const { return last_; }
    void joinPluginThreads();
    void reset();   // tests: no listener, nothing owned, default outcomes

private:
    Store();
    using Call = std::function<void(Listener&)>;
    void deliver(const std::string& what, Call call);
    void scheduleAt(double due, uint64_t generation, std::function<void()> fn);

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
    uint64_t generation_ = 1;
};

}  // namespace pf::billing
