// Scripts the stand-in store for tests and the runner: the catalog, the
// outcome of each coming purchase, restores, re-deliveries and delivery on the
// plug-in's own thread. Once scripted, the store signs receipts with the
// stand-in key, whose public half publicKey() gives; the game trusts it only
// when it is handed over (ServiceSettings::setStorePublicKey).
#pragma once

#include <string>
#include <vector>

#include "billing/Store.h"

namespace pf::testing {

class StoreScript final {
public:
    static StoreScript& instance();

    void setCatalog(std::vector<billing::Product> catalog);
    void nextSucceeds();
    void nextFails(const std::string& message = "purchase failed");
    void nextCanceled();
    // The next purchase is taken and never answered: no success, failure or cancel.
    void nextUnanswered();
    void setDelay(double seconds);
    // An unprompted onRestored of a new, signed transaction for the product.
    billing::Product restored(const std::string& productId);
    // The same transaction delivered again (restore or success).
    void restoredAgain(const billing::Product& p);
    void successAgain(const billing::Product& p);
    void deliverOnPluginThread(bool on);
    // A receipt signed with a key the game does not trust.
    billing::Product forged(const std::string& productId);

    static std::string publicKey();
    static std::string sign(const std::string& data);
    // The store back to its defaults, signing with the stand-in key: a new process on the
    // same home, which finds the orders the home's record still holds.
    void reset();

private:
    StoreScript();
};

}  // namespace pf::testing
