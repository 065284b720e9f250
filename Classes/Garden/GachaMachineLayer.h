// GachaMachineLayer: the gacha machine of the garden. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class GachaMachineLayer : public pf::Layer {
public:
    static GachaMachineLayer* create() { return pf::createObject<GachaMachineLayer>(); }

    bool init() override;

    GachaMachineLayer() = default;

protected:
    ~GachaMachineLayer() override = default;
};

class GachaMachineLayerReader : public T_NodeReader<GachaMachineLayerReader, GachaMachineLayer> {
public:
    GachaMachineLayerReader() {}
    ~GachaMachineLayerReader() override {}
};
