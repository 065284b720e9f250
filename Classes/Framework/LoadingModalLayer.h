// LoadingModalLayer: a dimmed cover with the loading character in the middle, shown while a
// purchase is in progress. It covers from the moment it is added until its owner removes it.
#pragma once

#include "Framework/BaseModalLayer.h"

class LoadingModalLayer : public BaseModalLayer {
public:
    static LoadingModalLayer* create() { return pf::createObject<LoadingModalLayer>(); }

    bool init() override;
    // The owner decides when the cover goes: neither changes anything.
    void show() {}
    void hide() {}

    LoadingModalLayer() = default;

protected:
    ~LoadingModalLayer() override;
};
