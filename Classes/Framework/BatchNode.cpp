#include "Framework/BatchNode.h"

#include "base/Trace.h"
#include "scenefile/SceneDocument.h"
#include "scenefile/SceneLoader.h"

BatchNode::~BatchNode() {
    if (timeline != nullptr) timeline->release();
}

bool BatchNode::init() { return pf::Node::init(); }

void BatchNode::onEnter() {
    pf::Node::onEnter();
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
    if (timeline != nullptr) {
        stopAction(timeline);
        timeline->release();
    }
    timeline = next;
    timeline->retain();
    runAction(timeline);
}

void BatchNode::play() {
    if (timeline == nullptr || timeline->isPlaying()) return;
    timeline->playFrom(0, true);
}

void BatchNode::stop() {
    if (timeline == nullptr) return;
    timeline->pause();
}
