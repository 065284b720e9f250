// Layer: a screen-sized node placed by its lower-left corner.
#pragma once

#include "scene/Node.h"

namespace pf {

class Layer : public Node {
public:
    static Layer* create() { return createObject<Layer>(); }
    bool init() override;

public:
    Layer() = default;

protected:
    ~Layer() override = default;
};

}  // namespace pf
