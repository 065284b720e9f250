// A node's own timeline (a badge's or an icon's loop): held while the node lives, kept across
// re-entries while it still runs on the node, and replaced once a cleanup has taken it off,
// so exactly one timeline animates the node.
#pragma once

#include "base/RefCounted.h"
#include "scene/Node.h"
#include "scenefile/Timeline.h"

// True while the held timeline still runs on node (a plain re-entry keeps it).
inline bool runsOwnTimeline(const pf::Node* node, const pf::Ref<pf::Timeline>& held) {
    return held && held->target() == node;
}

// Stops the previously held timeline on node, holds next instead and runs it there.
inline void runOwnTimeline(pf::Node* node, pf::Ref<pf::Timeline>& held, pf::Timeline* next) {
    if (held) node->stopAction(held.get());
    held = next;
    node->runAction(next);
}
