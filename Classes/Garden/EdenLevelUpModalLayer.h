// EdenLevelUpModalLayer: the upgrade panel of a garden facility. It dims the screen below it and takes every touch until it closes.
#pragma once

#include "Framework/BaseModalLayer.h"

class EdenLevelUpModalLayer : public BaseModalLayer {
public:
    static EdenLevelUpModalLayer* create() { return pf::createObject<EdenLevelUpModalLayer>(); }
    bool init() override { return BaseModalLayer::init(); }
    void show() {}
    // Closes the dialog; a second call does nothing.
    void hide();
    bool isClosing() const { return closing; }

    EdenLevelUpModalLayer() = default;

protected:
    ~EdenLevelUpModalLayer() override = default;

private:
    bool closing = false;
};
