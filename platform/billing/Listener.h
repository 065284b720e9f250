// What the store plug-in reports back. Every call arrives on the main thread
// inside a frame step (unless a test deliberately delivers on the plug-in's
// own thread).
#pragma once

#include <string>
#include <vector>

#include "billing/Product.h"

namespace pf::billing {

class Listener {
public:
    virtual ~Listener() = default;
    virtual void onInitialized(bool ok) = 0;
    virtual void onSuccess(const Product& p) = 0;
    virtual void onFailure(const Product& p, const std::string& message) = 0;
    virtual void onCanceled(const Product& p) = 0;
    virtual void onRestored(const Product& p) = 0;
    virtual void onProductRequestSuccess(const std::vector<Product>& products) = 0;
    virtual void onProductRequestFailure(const std::string& message) = 0;
    virtual void onRestoreComplete(bool ok, const std::string& message) = 0;
};

}  // namespace pf::billing
