// ReviewModalLayer: the request for a store review (OK / no), worded in its scene file
// "nodes/ReviewModalNode.csb". Either button clears both callbacks.
#pragma once

#include "Framework/OkNoModalLayer.h"

class ReviewModalLayer : public OkNoModalLayer {
public:
    static ReviewModalLayer* create() { return pf::createObject<ReviewModalLayer>(); }

    bool init() override;

    ReviewModalLayer() = default;

protected:
    ~ReviewModalLayer() override;
};
