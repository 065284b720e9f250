// TreeLayer: the apple trees. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class TreeLayer : public pf::Layer {
public:
    static TreeLayer* create() { return pf::createObject<TreeLayer>(); }

    bool init() override;

    TreeLayer() = default;

protected:
    ~TreeLayer() override = default;
};

class TreeLayerReader : public T_NodeReader<TreeLayerReader, TreeLayer> {
public:
    TreeLayerReader() {}
    ~TreeLayerReader() override {}
};
