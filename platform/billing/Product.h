// One product of the store, and with a purchase its transaction: the order id
// the store gives it, the purchase token, the receipt text and the store's
// signature over that receipt.
#pragma once

#include <string>

namespace pf::billing {

struct Product {
    std::string id;      // the store identifier ("product_id")
    std::string title;   // catalog entries only
    double price = 0.0;  // catalog entries only
    std::string orderId;
    std::string purchaseToken;
    std::string receipt;    // the signed text
    std::string signature;  // base64 RSA-SHA256 over the receipt
};

}  // namespace pf::billing
