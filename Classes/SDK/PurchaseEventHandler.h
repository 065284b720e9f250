#pragma once
// The store plug-in's listener: grants the shop row of a successful or
// restored purchase, reports it to analytics and attribution, and tells the
// screens through the PurchaseEventConst events.
//
// Whatever thread the plug-in calls on, the work is posted to the main
// thread, and it waits there until the player data is set up. A purchase is
// granted at most once per store order, only with a receipt signed by the
// store's key (a setting without a default: none set, every purchase is
// refused), its items and its order mark saved in one store transaction, and
// consumed only after that transaction is on the disk. Bought coins are never
// clipped by the coin cap; an order whose items the player cannot hold (an
// amount would pass its limit) is not granted and stays with the store.

#include <string>

#include "Manager/ShopTableData.h"
#include "billing/Listener.h"

class PurchaseEventHandler : public pf::billing::Listener {
public:
    void onInitialized(bool ok) override;
    void onSuccess(const pf::billing::Product& p) override;
    void onFailure(const pf::billing::Product& p, const std::string& message) override;
    void onCanceled(const pf::billing::Product& p) override;
    void onRestored(const pf::billing::Product& p) override;
    void onProductRequestSuccess(const std::vector<pf::billing::Product>& products) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool ok, const std::string& message) override;

    // Grants the items of the product's shop row (unchecked: the caller has
    // verified the purchase). False, granting nothing, when no row sells the
    // product or its items cannot be held.
    bool didPurchase(std::string productId);

    // Whether the order was already granted (kept in the save store).
    static bool isGranted(const std::string& orderId);

private:
    // On the main thread. report: analytics and attribution (a new purchase,
    // not a restore).
    static void handlePurchase(const pf::billing::Product& p, bool report);
    static bool receiptIsGenuine(const pf::billing::Product& p);
    // The row's items and, with an order id, the order's mark in one durable
    // commit; false when that commit failed.
    static bool grant(const ShopTableData& row, const std::string& orderId);
};
