// PlayCharaSelectCellLayer: a row of the battle's life lists. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Layer.h"

class PlayCharaSelectCellLayer : public pf::Layer {
public:
    static PlayCharaSelectCellLayer* create() { return pf::createObject<PlayCharaSelectCellLayer>(); }

    bool init() override;

    PlayCharaSelectCellLayer() = default;

protected:
    ~PlayCharaSelectCellLayer() override = default;
};

class PlayCharaSelectCellLayerReader : public T_NodeReader<PlayCharaSelectCellLayerReader, PlayCharaSelectCellLayer> {
public:
    PlayCharaSelectCellLayerReader() {}
    ~PlayCharaSelectCellLayerReader() override {}
};
