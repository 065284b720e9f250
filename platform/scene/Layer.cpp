/*
 * Pivots a stage-sized node on its centre, so scaling and rotation turn about mid-screen.
 */
#include "scene/Layer.h"

#include "app/Stage.h"

namespace pf {

bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorIgnored(true);
    setAnchor(Point(0.5f, 0.5f));
    setContentSize(Stage::instance().visibleSize());
    return true;
}

}  // namespace pf
