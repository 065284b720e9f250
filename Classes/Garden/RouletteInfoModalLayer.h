// RouletteInfoModalLayer: what the roulette is about, a menu panel slid down over the roulette
// (which already dims the screen, so this layer stays clear). Its long texts wrap to the width
// the scene file gives them and their rows grow to fit.
#pragma once

#include "Framework/BaseMenuModalLayer.h"

class RouletteInfoModalLayer : public BaseMenuModalLayer {
public:
    static RouletteInfoModalLayer* create() { return pf::createObject<RouletteInfoModalLayer>(); }

    bool init() override;

    RouletteInfoModalLayer() = default;

protected:
    ~RouletteInfoModalLayer() override = default;
};
