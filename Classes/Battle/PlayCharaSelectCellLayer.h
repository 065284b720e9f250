// PlayCharaSelectCellLayer: a row of the battle's life lists, made by its scene-file reader
// from "nodes/play/PlayCharaSelectCellLayer.csb".
#pragma once

#include "Framework/BaseCharaSelectCellLayer.h"
#include "Framework/T_NodeReader.h"

class PlayCharaSelectCellLayer : public BaseCharaSelectCellLayer {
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
