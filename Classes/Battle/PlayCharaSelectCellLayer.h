// PlayCharaSelectCellLayer: a row of the battle's attack level-up list, loaded from
// "nodes/play/PlayCharaSelectCellLayer.csb": the life's attack level and attack, and a
// level-up button with the next level's gain and its price, drawn disabled while the coins
// held fall short (redrawn whenever the coins change).
#pragma once

#include "Framework/BaseCharaSelectCellLayer.h"
#include "Framework/T_NodeReader.h"

class PlayCharaSelectCellLayer : public BaseCharaSelectCellLayer {
public:
    static constexpr const char* kCsb = "nodes/play/PlayCharaSelectCellLayer.csb";

    static PlayCharaSelectCellLayer* create() { return pf::createObject<PlayCharaSelectCellLayer>(); }
    // The row from its scene file; null when the file's root is not a row.
    static PlayCharaSelectCellLayer* createFromCsb();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void redrawStatusParameter() override;
    void redrawBtn();

    PlayCharaSelectCellLayer() = default;

protected:
    ~PlayCharaSelectCellLayer() override = default;

private:
    bool listensToCoins = false;
};

class PlayCharaSelectCellLayerReader : public T_NodeReader<PlayCharaSelectCellLayerReader, PlayCharaSelectCellLayer> {
public:
    PlayCharaSelectCellLayerReader() {}
    ~PlayCharaSelectCellLayerReader() override {}
};
