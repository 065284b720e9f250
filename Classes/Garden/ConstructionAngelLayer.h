// ConstructionAngelLayer: the angel building a facility. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class ConstructionAngelLayer : public pf::Layer {
public:
    static ConstructionAngelLayer* create() { return pf::createObject<ConstructionAngelLayer>(); }

    bool init() override;

    ConstructionAngelLayer() = default;

protected:
    ~ConstructionAngelLayer() override = default;
};

class ConstructionAngelLayerReader : public T_NodeReader<ConstructionAngelLayerReader, ConstructionAngelLayer> {
public:
    ConstructionAngelLayerReader() {}
    ~ConstructionAngelLayerReader() override {}
};
