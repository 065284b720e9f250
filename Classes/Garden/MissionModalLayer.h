// MissionModalLayer: the daily missions (the garden puts it in its dialog container with tag 2). The panel slides in
// and out as every menu dialog does.
#pragma once

#include "Framework/BaseMenuModalLayer.h"

class MissionModalLayer : public BaseMenuModalLayer {
public:
    static MissionModalLayer* create() { return pf::createObject<MissionModalLayer>(); }
    bool init() override;

    MissionModalLayer() = default;

protected:
    ~MissionModalLayer() override = default;
};
