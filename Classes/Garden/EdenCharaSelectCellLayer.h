// EdenCharaSelectCellLayer: a row of the garden's life select. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class EdenCharaSelectCellLayer : public pf::Layer {
public:
    static EdenCharaSelectCellLayer* create() { return pf::createObject<EdenCharaSelectCellLayer>(); }

    bool init() override;

    EdenCharaSelectCellLayer() = default;

protected:
    ~EdenCharaSelectCellLayer() override = default;
};

class EdenCharaSelectCellLayerReader : public T_NodeReader<EdenCharaSelectCellLayerReader, EdenCharaSelectCellLayer> {
public:
    EdenCharaSelectCellLayerReader() {}
    ~EdenCharaSelectCellLayerReader() override {}
};
