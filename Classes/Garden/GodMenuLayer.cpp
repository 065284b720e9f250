#include "Garden/GodMenuLayer.h"

#include <utility>
#include <vector>

#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Framework/BaseModalLayer.h"
#include "base/RefCounted.h"

bool GodMenuLayer::init() {
    if (!pf::Node::init()) return false;
    BaseModalLayer::takeEveryTouch(this);
    return true;
}

pf::CallbackHandler::ClickFn GodMenuLayer::onLocateClickCallback(const std::string& callbackName) {
    // Plain functions rather than member pointers: g++ 12 under the sanitizers misreads a call
    // through a pointer to a virtual member as using an uninitialised value.
    using Op = void (*)(GodMenuLayerDelegate*, GodMenuLayer*);
    static const std::vector<std::pair<std::string, Op>> ops = {
        {"onClickLevel", [](GodMenuLayerDelegate* d, GodMenuLayer* m) { d->onLevel_GodMenuLayer(m); }},
        {"onClickFridge", [](GodMenuLayerDelegate* d, GodMenuLayer* m) { d->onFridge_GodMenuLayer(m); }},
        {"onClickTree", [](GodMenuLayerDelegate* d, GodMenuLayer* m) { d->onTree_GodMenuLayer(m); }},
        {"onClickGacha", [](GodMenuLayerDelegate* d, GodMenuLayer* m) { d->onGacha_GodMenuLayer(m); }},
        {"onClickCharaList", [](GodMenuLayerDelegate* d, GodMenuLayer* m) { d->onCharaList_GodMenuLayer(m); }},
        {"onClickShop", [](GodMenuLayerDelegate* d, GodMenuLayer* m) { d->onShop_GodMenuLayer(m); }},
        {"onClickStone", [](GodMenuLayerDelegate* d, GodMenuLayer* m) { d->onStone_GodMenuLayer(m); }},
    };
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].first != callbackName) continue;
        return [this, i](pf::Node*) {
            // The handler may remove the menu from its parent.
            pf::Ref<GodMenuLayer> keep(this);
            SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
            if (delegate != nullptr) ops[i].second(delegate, this);
        };
    }
    return {};
}
