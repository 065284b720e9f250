// Scene: the root of one screen; the stage runs one at a time.
#pragma once

#include "scene/Node.h"

namespace pf {

class Scene : public Node {
public:
    static Scene* create() { return createObject<Scene>(); }
    // Sized to the stage's visible area, anchored in the middle.
    bool init() override;
    // Transitions are scenes that stand in for their incoming scene for a while.
    virtual bool isTransition() const { return false; }

public:
    Scene() = default;

protected:
    ~Scene() override = default;
};

}  // namespace pf
