/*
 * Plays a store in memory and on disk: requests made on the main thread are answered later through
 * the listener, and charged orders are kept in a plist until they are consumed. Each answer goes
 * through deliver, which fixes a due time, and scheduleAt, which posts to the main-thread queue
 * until that time has come. One non-recursive mutex guards the state, so methods copy what they
 * need under it and release it before they call deliver, which locks it again. The methods ending
 * in Locked expect the caller to hold it. loadLocked must run before owned_ or nextOrder_ is used,
 * since it ties both to the current home.
 */
#include "billing/Store.h"

#include <cstdio>

#include "base/Directories.h"
#include "base/Home.h"
#include "base/Trace.h"
#include "base/Value.h"
#include "files/Files.h"
#include "sched/MainThread.h"
#include "time/Clock.h"
#include "time/Random.h"

namespace pf::billing {

namespace {

// The keys here are the record's format and must match those productOf reads; a key changed on one
// side only would come back as an empty field.
ValueDict recordOf(const Product& p) {
    return ValueDict{{"product_id", Value(p.id)},
                     {"title", Value(p.title)},
                     {"price", Value(p.price)},
                     {"order_id", Value(p.orderId)},
                     {"purchase_token", Value(p.purchaseToken)},
                     {"receipt", Value(p.receipt)},
                     {"signature", Value(p.signature)}};
}

// Tolerates missing keys: a text becomes empty and the price 0.0. loadLocked then drops an entry
// that has no order id.
Product productOf(const ValueDict& d) {
    auto text = [&](const char* name) {
        auto it = d.find(name);
        return it == d.end() ? std::string() : it->second.toString();
    };
    Product p;
    p.id = text("product_id");
    p.title = text("title");
    auto price = d.find("price");
    p.price = price == d.end() ? 0.0 : price->second.toDouble();
    p.orderId = text("order_id");
    p.purchaseToken = text("purchase_token");
    p.receipt = text("receipt");
    p.signature = text("signature");
    return p;
}

}  // namespace

Store::Store() = default;

std::string Store::recordPath() {
    return std::string(homeDirectory()) + "/billing/orders.plist";
}

// Reads the record only on first use, after reset() or when the home has changed; otherwise it
// returns at once. The caller holds mutex_.
void Store::loadLocked() {
    const std::string home = homeDirectory();
    if (loaded_ && home == loadedHome_) return;
    // Marked as loaded before reading, so a missing or damaged record is not read again at each
    // call.
    loaded_ = true;
    loadedHome_ = home;
    owned_.clear();
    nextOrder_ = 1;
    Value root;
    const PlistStatus status = Files::instance().readPlist(recordPath(), root);
    if (status == PlistStatus::Missing) return;  // a store never used on this home
    const ValueDict& d = root.asDict();
    // The counter is stored signed and must be at least 1; a zero or negative number counts as
    // damage and never reaches the unsigned cast below.
    auto next = d.find("next_order");
    if (status == PlistStatus::Corrupt || root.type() != Value::Type::Dict || next == d.end() ||
        next->second.toInt64() < 1) {
        // The numbers already given are unknown: go on far past any count of purchases,
        // so that no order id given on this home comes again. The damaged file is kept
        // aside by the next write.
        nextOrder_ = static_cast<uint64_t>(Clock::instance().wallMicros() / 1000);
        Trace::instance().record("warn.billing_record",
                                 "damaged: " + recordPath() + ", orders go on from " + std::to_string(nextOrder_));
        return;
    }
    nextOrder_ = static_cast<uint64_t>(next->second.toInt64());
    auto orders = d.find("unconsumed");
    if (orders == d.end()) return;
    for (const Value& v : orders->second.asList()) {
        Product p = productOf(v.asDict());
        if (!p.orderId.empty()) owned_.push_back(std::move(p));
    }
}

// Writes the counter and the owned orders together as one record, so the two cannot disagree on
// disk. On false the caller has to undo its change to owned_, as charge and consume do.
bool Store::saveLocked() {
    ValueList orders;
    for (const Product& p : owned_) orders.emplace_back(recordOf(p));
    ValueDict root{{"next_order", Value(static_cast<int64_t>(nextOrder_))}, {"unconsumed", Value(std::move(orders))}};
    Files& files = Files::instance();
    const std::string path = recordPath();
    // Beside the game's folders, not in its writable area: the store's memory is not the game's.
    if (makeDirectories(path.substr(0, path.rfind('/'))) && files.writePlist(path, root)) return true;
    Trace::instance().record("warn.billing_record", "not written: " + path);
    return false;
}

Store& Store::instance() {
    // Never deleted: posted answers capture this, and a std::thread still joinable when threads_
    // is destroyed would end the process.
    static Store* s = new Store();
    return *s;
}

void Store::setListener(Listener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = listener;
}

void Store::dropListener(const Listener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (listener_ == listener) listener_ = nullptr;
}

// Carries the generation seen at the time of the request. reset() raises generation_, so an answer
// still waiting from before it finds a different number and is dropped.
void Store::scheduleAt(double due, uint64_t generation, std::function<void()> fn) {
    // Re-posted each step until due: the main-thread queue is the only way in,
    // so answers always arrive inside a step and never inside the request.
    MainThread::post([this, due, generation, fn = std::move(fn)]() mutable {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (generation != generation_) return;  // reset meanwhile
        }
        // The small tolerance keeps a rounding error in the summed uptime from pushing an answer
        // one step later.
        if (Clock::instance().uptime() + 1e-9 < due) {
            scheduleAt(due, generation, std::move(fn));
            return;
        }
        // Runs with mutex_ released, because the function deliver passes in takes it again.
        fn();
    });
}

// The due time is fixed here, so a later setDelay leaves waiting answers alone: asked at uptime
// 5.0 with a delay of 1.0, the answer is due at 6.0. The listener and the thread choice are read
// only on delivery, so changes to those do reach waiting answers.
void Store::deliver(const std::string& what, Call call) {
    double due;
    uint64_t gen;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due = Clock::instance().uptime() + delay_;
        gen = generation_;
    }
    scheduleAt(due, gen, [this, what, call = std::move(call)]() {
        Listener* l;
        bool onPlugin;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            l = listener_;
            onPlugin = pluginThread_;
        }
        Trace::instance().record("billing.deliver", what + (onPlugin ? " on plugin thread" : ""));
        // The trace entry above is written even when nobody listens; the answer itself is then
        // lost, not kept for a later listener.
        if (!l) return;
        if (onPlugin) {
            std::lock_guard<std::mutex> lock(mutex_);
            // The thread is kept in threads_ until joinPluginThreads collects it. The listener is
            // called outside mutex_ on either path, so it can call back into the store.
            threads_.emplace_back([l, call]() { call(*l); });
        } else {
            call(*l);
        }
    });
}

void Store::init(const char* config) {
    MainThread::expectMain("billing::Store::init");
    std::vector<Product> again;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loadLocked();
        initialized_ = true;
        // Copied because deliver below takes mutex_ itself. The orders stay in owned_; being
        // handed back does not consume them.
        again = owned_;
    }
    Trace::instance().record("billing.init", config ? config : "");
    deliver("initialized", [](Listener& l) { l.onInitialized(true); });
    for (const Product& p : again)
        deliver("restored " + p.id + " order=" + p.orderId, [p](Listener& l) { l.onRestored(p); });
}

void Store::refresh() {
    MainThread::expectMain("billing::Store::refresh");
    std::vector<Product> catalog;
    bool fails;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The answer carries the catalog as it was at the request; a setCatalog before the
        // delivery does not change it.
        catalog = catalog_;
        fails = productRequestFails_;
    }
    Trace::instance().record("billing.refresh", "");
    if (fails)
        deliver("products failed", [](Listener& l) { l.onProductRequestFailure("product request failed"); });
    else
        deliver("products " + std::to_string(catalog.size()),
                [catalog](Listener& l) { l.onProductRequestSuccess(catalog); });
}

// Charges without telling the listener; deliverRestored or deliverSuccessAgain can announce the
// result.
Product Store::makeTransaction(const std::string& productId) {
    Product p;
    charge(productId, p);
    return p;
}

// Works in three steps: take a number under the lock, build and sign the receipt without it, then
// lock again to record the order. The signer is foreign code and so is called with mutex_ free.
bool Store::charge(const std::string& productId, Product& p) {
    p = Product();
    p.id = productId;
    std::function<std::string(const std::string&)> signer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loadLocked();
        // A product missing from the catalog can still be bought and just gets no title or price
        // from here. Of two entries with the same id the last one wins.
        for (const Product& c : catalog_)
            if (c.id == productId) {
                p.title = c.title;
                p.price = c.price;
            }
        char order[48];
        // Five digits are a minimum, not a limit: 7 ends in 00007, while a thirteen-digit number
        // is printed in full. The prefix of 19 characters, up to 20 digits and the NUL fit the 48
        // bytes.
        std::snprintf(order, sizeof order, "GPA.3300-0000-0000-%05llu", static_cast<unsigned long long>(nextOrder_++));
        p.orderId = order;
        signer = signer_;
    }
    char token[40];
    std::snprintf(token, sizeof token, "%08x%08x%08x", Random::secure32(), Random::secure32(), Random::secure32());
    p.purchaseToken = token;
    // The signature covers exactly this text, so the receipt must stay unchanged, byte for byte,
    // from here to the check. Purchase time is in milliseconds.
    p.receipt = "{\"orderId\":\"" + p.orderId + "\",\"productId\":\"" + p.id +
                "\",\"purchaseTime\":" + std::to_string(Clock::instance().wallMicros() / 1000) +
                ",\"purchaseState\":0,\"purchaseToken\":\"" + p.purchaseToken + "\"}";
    p.signature = signer ? signer(p.receipt) : "";
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock was free while signing, so the home is checked again before owned_ is touched.
    loadLocked();
    owned_.push_back(p);
    if (saveLocked()) {
        last_ = p;
        return true;
    }
    // Not recorded, not charged: the game never hears of this order, so its number may
    // be given again.
    owned_.pop_back();
    return false;
}

void Store::purchase(const std::string& productId) {
    MainThread::expectMain("billing::Store::purchase");
    std::pair<Outcome, std::string> outcome{Outcome::Success, ""};
    bool ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A queued outcome is taken even when the store is not initialised, so such a purchase
        // uses up one entry. With an empty queue the purchase succeeds.
        ready = initialized_;
        if (!outcomes_.empty()) {
            outcome = outcomes_.front();
            outcomes_.pop_front();
        }
    }
    Trace::instance().record("billing.purchase", productId);
    // Failures and cancellations report a product with only its id filled in, since no order
    // exists for them.
    Product asked;
    asked.id = productId;
    if (!ready) {
        deliver("failure " + productId, [asked](Listener& l) { l.onFailure(asked, "store not initialised"); });
        return;
    }
    switch (outcome.first) {
        case Outcome::Success: {
            Product p;
            if (!charge(productId, p)) {
                deliver("failure " + productId,
                        [asked](Listener& l) { l.onFailure(asked, "the store could not record the order"); });
                break;
            }
            deliver("success " + productId + " order=" + p.orderId, [p](Listener& l) { l.onSuccess(p); });
            break;
        }
        case Outcome::Failure: {
            std::string msg = outcome.second.empty() ? "purchase failed" : outcome.second;
            deliver("failure " + productId, [asked, msg](Listener& l) { l.onFailure(asked, msg); });
            break;
        }
        case Outcome::Cancel:
            deliver("canceled " + productId, [asked](Listener& l) { l.onCanceled(asked); });
            break;
        case Outcome::Unanswered:
            Trace::instance().record("billing.unanswered", productId);
            break;
    }
}

// Both order id and token must match. The order is removed and the record written before consumed_
// is extended, so consumedOrders() lists only consumptions that reached the disk.
bool Store::consume(const Product& p) {
    MainThread::expectMain("billing::Store::consume");
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        if (it->orderId == p.orderId && it->purchaseToken == p.purchaseToken) {
            const Product kept = *it;
            // erase returns the place after the removed order, so inserting there restores the
            // sequence: taking B from A, B, C yields C's place, and B goes back before C.
            const auto at = owned_.erase(it);
            if (!saveLocked()) {
                owned_.insert(at, kept);  // still owned: handed back at the next init
                Trace::instance().record("billing.consume", p.id + " order=" + p.orderId + " not recorded");
                return false;
            }
            consumed_.push_back(p.orderId);
            Trace::instance().record("billing.consume", p.id + " order=" + p.orderId);
            return true;
        }
    }
    Trace::instance().record("billing.consume", p.id + " order=" + p.orderId + " unknown");
    return false;
}

// Works from a copy as init does, and posts the completion after the orders; with nothing owned
// the completion is the only answer.
void Store::restore() {
    MainThread::expectMain("billing::Store::restore");
    std::vector<Product> again;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loadLocked();
        again = owned_;
    }
    Trace::instance().record("billing.restore", "");
    for (const Product& p : again)
        deliver("restored " + p.id + " order=" + p.orderId, [p](Listener& l) { l.onRestored(p); });
    deliver("restore complete", [](Listener& l) { l.onRestoreComplete(true, ""); });
}

void Store::setCatalog(std::vector<Product> catalog) {
    std::lock_guard<std::mutex> lock(mutex_);
    catalog_ = std::move(catalog);
}

void Store::setProductRequestFails(bool fails) {
    std::lock_guard<std::mutex> lock(mutex_);
    productRequestFails_ = fails;
}

void Store::queueOutcome(Outcome o, const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    outcomes_.emplace_back(o, message);
}

void Store::setDelay(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A negative delay becomes 0, and even then the answer waits for the main-thread queue.
    delay_ = seconds < 0 ? 0 : seconds;
}

void Store::setSigner(std::function<std::string(const std::string&)> signer) {
    std::lock_guard<std::mutex> lock(mutex_);
    signer_ = std::move(signer);
}

void Store::setDeliverOnPluginThread(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    pluginThread_ = on;
}

void Store::deliverRestored(const Product& p) {
    deliver("restored " + p.id + " order=" + p.orderId, [p](Listener& l) { l.onRestored(p); });
}

void Store::deliverSuccessAgain(const Product& p) {
    deliver("success " + p.id + " order=" + p.orderId, [p](Listener& l) { l.onSuccess(p); });
}

std::vector<Product> Store::owned() {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
    return owned_;
}

std::vector<std::string> Store::consumedOrders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return consumed_;
}

void Store::joinPluginThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so that the joins run without mutex_: a listener on one of these threads may
        // need that lock to finish, and joining under it would deadlock.
        threads.swap(threads_);
    }
    for (auto& t : threads) t.join();
}

void Store::reset() {
    // Must come before the lock is taken, since joinPluginThreads locks mutex_ itself.
    joinPluginThreads();
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = nullptr;
    initialized_ = false;
    catalog_.clear();
    productRequestFails_ = false;
    outcomes_.clear();
    delay_ = 1.0;
    pluginThread_ = false;
    owned_.clear();
    nextOrder_ = 1;
    // Clears memory only. The file stays, and the next loadLocked reads the counter and unconsumed
    // orders from it again.
    loaded_ = false;
    loadedHome_.clear();
    consumed_.clear();
    last_ = Product();
    signer_ = nullptr;
    ++generation_;
}

}  // namespace pf::billing
