// ShopLayer: the shop board of the garden. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class ShopLayer : public pf::Layer {
public:
    static ShopLayer* create() { return pf::createObject<ShopLayer>(); }

    bool init() override;

    ShopLayer() = default;

protected:
    ~ShopLayer() override = default;
};

class ShopLayerReader : public T_NodeReader<ShopLayerReader, ShopLayer> {
public:
    ShopLayerReader() {}
    ~ShopLayerReader() override {}
};
