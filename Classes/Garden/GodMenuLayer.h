// GodMenuLayer: the god's menu in the garden. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class GodMenuLayer : public pf::Layer {
public:
    static GodMenuLayer* create() { return pf::createObject<GodMenuLayer>(); }

    bool init() override;

    GodMenuLayer() = default;

protected:
    ~GodMenuLayer() override = default;
};

class GodMenuLayerReader : public T_NodeReader<GodMenuLayerReader, GodMenuLayer> {
public:
    GodMenuLayerReader() {}
    ~GodMenuLayerReader() override {}
};
