// PushModalLayer: the question whether the player allows local notifications (OK / no),
// worded in its scene file "nodes/PushModalNode.csb". Either button clears both callbacks.
#pragma once

#include "Framework/OkNoModalLayer.h"

class PushModalLayer : public OkNoModalLayer {
public:
    static PushModalLayer* create() { return pf::createObject<PushModalLayer>(); }

    bool init() override;

    PushModalLayer() = default;

protected:
    ~PushModalLayer() override;
};
