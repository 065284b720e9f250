/*
 * Starts both looping timelines when the building enters the stage, the sign's on its own node.
 */
#include "Garden/ShopLayer.h"

#include "scenefile/SceneLoader.h"

void ShopLayer::onEnter() {
    pf::Node::onEnter();
    // onEnter runs again whenever the node re-enters; the timeline already held prevents a second
    // start.
    if (timeline) return;
    if (pf::Timeline* t = pf::SceneLoader::loadTimeline("nodes/eden/shop/ShopLayer.csb")) {
        timeline = t;
        runAction(t);
        t->playFrom(0, true);
    }
    pf::Node* body = childByName("body");
    pf::Node* sign = body == nullptr ? nullptr : body->childByName("SignNode");
    if (sign == nullptr) return;
    if (pf::Timeline* t = pf::SceneLoader::loadTimeline("nodes/eden/shop/SignNode.csb")) {
        signTimeline = t;
        sign->runAction(t);
        t->playFrom(0, true);
    }
}
