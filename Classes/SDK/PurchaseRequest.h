#pragma once
// Starting a purchase from a screen: the screens name the shop row's store product and
// never talk to the store plug-in themselves. The answer comes back through the purchase
// listener (PurchaseEventHandler) and its PurchaseEventConst events.

#include <string>

namespace PurchaseRequest {

// Asks the store to sell the product. False, with a logged error and nothing asked, for an
// empty product id (a shop row without a product sells nothing).
bool start(const std::string& productId);

}  // namespace PurchaseRequest
