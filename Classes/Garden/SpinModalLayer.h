// SpinModalLayer: the roulette. It dims the screen below it and takes every touch until it closes.
#pragma once

#include "Framework/BaseModalLayer.h"

class SpinModalLayer : public BaseModalLayer {
public:
    static SpinModalLayer* create() { return pf::createObject<SpinModalLayer>(); }
    bool init() override { return BaseModalLayer::init(); }
    void show() {}
    // Closes the dialog; true when it closed (false while an inner dialog of its own was
    // open and closed instead).
    bool hide();
    bool isClosing() const { return closing; }

    SpinModalLayer() = default;

protected:
    ~SpinModalLayer() override = default;

private:
    bool closing = false;
};
