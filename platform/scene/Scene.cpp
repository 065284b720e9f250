/*
 * Builds a screen's root node, taking its size from the stage during init.
 */
#include "scene/Scene.h"

#include "app/Stage.h"

namespace pf {

bool Scene::init() {
    if (!Node::init()) return false;
    setAnchorIgnored(true);
    setAnchor(Point(0.5f, 0.5f));
    setContentSize(Stage::instance().visibleSize());
    return true;
}

}  // namespace pf
