#pragma once
// The store plug-in's listener: grants the shop row of a successful or
// restored purchase, reports it to analytics and attribution, and tells the
// screens through the PurchaseEventConst events.
//
// Whatever thread the plug-in calls on, the work is posted to the main
// thread. A purchase is granted at most once per store order, only with a
// receipt signed by the store's key (a setting), and consumed only after the
// grant has been saved.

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
    // verified the purchase). False when no row sells the product.
    bool didPurchase(std::string productId);

    // Whether the order was already granted (kept in the save store).
    static bool isGranted(const std::string& orderId);

private:
    // On the main thread. report: analytics and attribution (a new purchase,
    // not a restore).
    void handlePurchase(const pf::billing::Product& p, bool report);
    static bool receiptIsGenuine(const pf::billing::Product& p);
    static void grant(const ShopTableData& row);
};
