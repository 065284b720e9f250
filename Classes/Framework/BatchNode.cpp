#include "Framework/BatchNode.h"

#include "base/Trace.h"
#include "scenefile/SceneDocument.h"
#include "scenefile/SceneLoader.h"

BatchNode::~BatchNode() = default;

bool BatchNode::init() {
    return pf::Node::init();
}

void BatchNode::onEnter() {
    pf::Node::onEnter();
    // A re-entered badge keeps the timeline it runs, so an owner's stop() still reaches the
    // one that animates it and no second timeline piles up on the node.
    if (runsOwnTimeline(this, timeline)) return;
    pf::Node* body = childByName("body");
    if (body == nullptr) return;
    const std::string& animation = body->customProperty();
    if (animation.empty()) return;
    // The property becomes part of a path: only a plain resource name may.
    if (!pf::isSafeResourceName(animation)) {
        pf::warn("badge_animation", "\"body\" names no usable animation file");
        return;
    }
    pf::Timeline* next = pf::SceneLoader::loadTimeline("nodes/" + animation + ".csb");
    if (next == nullptr) return;
    // The previous timeline was stopped when the badge was cleaned up on leaving; the new one
    // takes over whether the badge was playing.
    runOwnTimeline(this, timeline, next);
    if (playing) timeline->playFrom(0, true);
}

void BatchNode::play() {
    if (timeline == nullptr) return;
    playing = true;
    if (timeline->isPlaying()) return;
    timeline->playFrom(0, true);
}

void BatchNode::stop() {
    if (timeline == nullptr) return;
    playing = false;
    timeline->pause();
}
