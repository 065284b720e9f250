#include "Framework/DiamondNode.h"

#include "scenefile/SceneLoader.h"

namespace {
const char* const kCsb = "nodes/DiamondNode.csb";
}

DiamondNode* DiamondNode::createFromCsb() {
    return dynamic_cast<DiamondNode*>(pf::SceneLoader::load(kCsb));
}

DiamondNode::~DiamondNode() {
    if (timeline != nullptr) timeline->release();
}

bool DiamondNode::init() { return pf::Node::init(); }

void DiamondNode::onEnter() {
    pf::Node::onEnter();
    // A later entry keeps the running loop instead of restarting it.
    if (timeline != nullptr) return;
    timeline = pf::SceneLoader::loadTimeline(kCsb);
    if (timeline == nullptr) return;
    timeline->retain();
    runAction(timeline);
    timeline->playFrom(0, true);
}
