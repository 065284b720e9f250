// EdenFieldLayer: the garden field. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class EdenFieldLayer : public pf::Layer {
public:
    static EdenFieldLayer* create() { return pf::createObject<EdenFieldLayer>(); }

    bool init() override;

    EdenFieldLayer() = default;

protected:
    ~EdenFieldLayer() override = default;
};

class EdenFieldLayerReader : public T_NodeReader<EdenFieldLayerReader, EdenFieldLayer> {
public:
    EdenFieldLayerReader() {}
    ~EdenFieldLayerReader() override {}
};
