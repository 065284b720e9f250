/*
 * Hands a screen's product id to the store; true means the request was made, not that anything was
 * bought.
 */
#include "SDK/PurchaseRequest.h"

#include "base/Log.h"
#include "billing/Store.h"

namespace PurchaseRequest {

bool start(const std::string& productId) {
    if (productId.empty()) {
        pf::log(pf::LogLevel::Error, "Purchase", "a purchase without a product id was refused");
        return false;
    }
    pf::billing::Store::instance().purchase(productId);
    return true;
}

}  // namespace PurchaseRequest
