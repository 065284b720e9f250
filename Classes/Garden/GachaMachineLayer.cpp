/*
 * Loads and starts the animation on entry; later entries skip this, unless the earlier load
 * failed.
 */
#include "Garden/GachaMachineLayer.h"

#include "scenefile/SceneLoader.h"

void GachaMachineLayer::onEnter() {
    pf::Node::onEnter();
    if (timeline) return;
    if (pf::Timeline* t = pf::SceneLoader::loadTimeline("nodes/eden/GachaMachineLayer.csb")) {
        timeline = t;
        runAction(t);
        t->playFrom(0, true);
    }
}
