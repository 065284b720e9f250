// EdenCharaSelectCellLayer: a row of the garden's life list for the level-up machines, loaded
// from "nodes/eden/EdenCharaSelectCellLayer.csb". Beside the shared row it shows the attack
// multiplier of the life's level ("value"), the wait of its next level-up ("rest_time") and
// exactly one of four buttons: the level-up button with its apple and diamond prices and its
// gain, or the max, busy or machine-level-too-low button when the life cannot go in.
#pragma once

#include <string>

#include "Framework/BaseCharaSelectCellLayer.h"
#include "Framework/T_NodeReader.h"
#include "Manager/CharaData.h"
#include "Manager/CharaLevelData.h"

class EdenCharaSelectCellLayer : public BaseCharaSelectCellLayer {
public:
    static constexpr const char* kCsb = "nodes/eden/EdenCharaSelectCellLayer.csb";
    // Price colours: held enough, short.
    static constexpr int kColorEnough = 0xffffff;
    static constexpr int kColorShort = 0xff2c2c;

    static EdenCharaSelectCellLayer* create() { return pf::createObject<EdenCharaSelectCellLayer>(); }
    // The row from its scene file; null when the file's root is not a row of this kind.
    static EdenCharaSelectCellLayer* createFromCsb();
    // Loads the sprite sheets the row's scene file draws from (once, before rows are made).
    static void loadSheets();

    bool init() override;
    void onEnter() override;
    void redrawStatusParameter() override;
    // Shows the one button that fits the life's state and fills the level-up button's texts.
    void redrawBtn();

    // "125%" of a weight of 1.25 (rounded, so 2.1 reads "210%").
    static std::string valueText(float weight);
    // "攻撃倍率 +25%" of the gain from weight to levelupWeight.
    static std::string effectText(float weight, float levelupWeight);

    EdenCharaSelectCellLayer() = default;

protected:
    ~EdenCharaSelectCellLayer() override = default;

private:
    void drawButtons(const CharaData& record, const CharaLevelData& row);
};

class EdenCharaSelectCellLayerReader : public T_NodeReader<EdenCharaSelectCellLayerReader, EdenCharaSelectCellLayer> {
public:
    EdenCharaSelectCellLayerReader() {}
    ~EdenCharaSelectCellLayerReader() override {}
};
