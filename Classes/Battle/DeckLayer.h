// DeckLayer: the deck bar of the battle. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class DeckLayer : public pf::Layer {
public:
    static DeckLayer* create() { return pf::createObject<DeckLayer>(); }

    bool init() override;

    DeckLayer() = default;

protected:
    ~DeckLayer() override = default;
};

class DeckLayerReader : public T_NodeReader<DeckLayerReader, DeckLayer> {
public:
    DeckLayerReader() {}
    ~DeckLayerReader() override {}
};
