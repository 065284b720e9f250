#include "Garden/GodMenuLayer.h"

#include <iterator>

#include "base/RefCounted.h"

namespace {

// The buttons' callback names, in the order of the delegate's operations.
constexpr const char* kNames[] = {"onClickLevel",     "onClickFridge", "onClickTree", "onClickGacha",
                                  "onClickCharaList", "onClickShop",   "onClickStone"};

void report(GodMenuLayerDelegate* d, int which, GodMenuLayer* sender) {
    switch (which) {
        case 0: d->onLevel_GodMenuLayer(sender); break;
        case 1: d->onFridge_GodMenuLayer(sender); break;
        case 2: d->onTree_GodMenuLayer(sender); break;
        case 3: d->onGacha_GodMenuLayer(sender); break;
        case 4: d->onCharaList_GodMenuLayer(sender); break;
        case 5: d->onShop_GodMenuLayer(sender); break;
        default: d->onStone_GodMenuLayer(sender); break;
    }
}

}  // namespace

pf::CallbackHandler::ClickFn GodMenuLayer::onLocateClickCallback(const std::string& callbackName) {
    for (int which = 0; which < static_cast<int>(std::size(kNames)); ++which) {
        if (callbackName != kNames[which]) continue;
        return [this, which](pf::Node*) {
            // The handler may remove the menu from its parent.
            pf::Ref<GodMenuLayer> keep(this);
            if (delegate != nullptr) report(delegate, which, this);
        };
    }
    return {};
}
