#include "Garden/GodMenuLayer.h"

#include <utility>
#include <vector>

#include "base/RefCounted.h"

pf::CallbackHandler::ClickFn GodMenuLayer::onLocateClickCallback(const std::string& callbackName) {
    using Op = void (GodMenuLayerDelegate::*)(GodMenuLayer*);
    static const std::vector<std::pair<std::string, Op>> ops = {
        {"onClickLevel", &GodMenuLayerDelegate::onLevel_GodMenuLayer},
        {"onClickFridge", &GodMenuLayerDelegate::onFridge_GodMenuLayer},
        {"onClickTree", &GodMenuLayerDelegate::onTree_GodMenuLayer},
        {"onClickGacha", &GodMenuLayerDelegate::onGacha_GodMenuLayer},
        {"onClickCharaList", &GodMenuLayerDelegate::onCharaList_GodMenuLayer},
        {"onClickShop", &GodMenuLayerDelegate::onShop_GodMenuLayer},
        {"onClickStone", &GodMenuLayerDelegate::onStone_GodMenuLayer},
    };
    for (const auto& [name, op] : ops) {
        if (name != callbackName) continue;
        return [this, op = op](pf::Node*) {
            // The handler may remove the menu from its parent.
            pf::Ref<GodMenuLayer> keep(this);
            if (delegate != nullptr) (delegate->*op)(this);
        };
    }
    return {};
}
