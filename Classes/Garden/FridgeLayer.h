// FridgeLayer: the storehouse for apples. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class FridgeLayer : public pf::Layer {
public:
    static FridgeLayer* create() { return pf::createObject<FridgeLayer>(); }

    bool init() override;

    FridgeLayer() = default;

protected:
    ~FridgeLayer() override = default;
};

class FridgeLayerReader : public T_NodeReader<FridgeLayerReader, FridgeLayer> {
public:
    FridgeLayerReader() {}
    ~FridgeLayerReader() override {}
};
