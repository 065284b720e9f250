// What the garden's field, scroll view, god menu and ability list report to the screen that
// holds them. Kept apart from the classes that report, so that the garden screen's header
// needs none of their definitions.
#pragma once

#include "Core/ConstEnum.h"
#include "base/Geometry.h"

class EdenScrollView;
class GodAbilityModalLayer;
class GodMenuLayer;

class EdenFieldLayerDelegate {
public:
    virtual void onTapLevelUpMachine(int slot) = 0;
    virtual void onTapConstructionTrainerAngel() = 0;
    virtual void onTapBuyLevelUpMachineBuy(int slot) = 0;
    virtual void onTapConstructionFarmAngel() = 0;
    virtual void onTapTree(int tree) = 0;
    virtual void onTapFridge() = 0;
    virtual void onTapShop() = 0;
    virtual void onTapGacha() = 0;
    virtual void onTapStone() = 0;
    virtual void onTapNews() = 0;

protected:
    ~EdenFieldLayerDelegate() = default;
};

class EdenScrollViewDelegate {
public:
    virtual void onTap(pf::Point point) = 0;
    virtual void onPin(EdenScrollView* sender) = 0;

protected:
    ~EdenScrollViewDelegate() = default;
};

class GodMenuLayerDelegate {
public:
    virtual void onLevel_GodMenuLayer(GodMenuLayer* sender) = 0;
    virtual void onFridge_GodMenuLayer(GodMenuLayer* sender) = 0;
    virtual void onTree_GodMenuLayer(GodMenuLayer* sender) = 0;
    virtual void onGacha_GodMenuLayer(GodMenuLayer* sender) = 0;
    virtual void onCharaList_GodMenuLayer(GodMenuLayer* sender) = 0;
    virtual void onShop_GodMenuLayer(GodMenuLayer* sender) = 0;
    virtual void onStone_GodMenuLayer(GodMenuLayer* sender) = 0;

protected:
    ~GodMenuLayerDelegate() = default;
};

class GodAbilityModalLayerDelegate {
public:
    virtual void onClickGodAbitily_GodAbilityModalLayerDelegate(GodAbilityModalLayer* sender,
                                                                ConstEnum::GodAbilityType type) = 0;

protected:
    ~GodAbilityModalLayerDelegate() = default;
};
