// ShopModalLayer: the shop (the garden puts it in its dialog container with tag 2). The panel slides in
// and out as every menu dialog does.
#pragma once

#include "Framework/BaseMenuModalLayer.h"

class ShopModalLayer : public BaseMenuModalLayer {
public:
    static ShopModalLayer* create() { return pf::createObject<ShopModalLayer>(); }
    bool init() override;

    ShopModalLayer() = default;

protected:
    ~ShopModalLayer() override = default;
};
