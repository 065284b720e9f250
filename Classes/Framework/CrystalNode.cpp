#include "Framework/CrystalNode.h"

#include "scenefile/SceneLoader.h"

namespace {
const char* const kCsb = "nodes/CrystalNode.csb";
}

CrystalNode* CrystalNode::createFromCsb() {
    return dynamic_cast<CrystalNode*>(pf::SceneLoader::load(kCsb));
}

CrystalNode::~CrystalNode() {
    if (timeline != nullptr) timeline->release();
}

bool CrystalNode::init() { return pf::Node::init(); }

void CrystalNode::onEnter() {
    pf::Node::onEnter();
    // A later entry keeps the running loop instead of restarting it.
    if (timeline != nullptr) return;
    timeline = pf::SceneLoader::loadTimeline(kCsb);
    if (timeline == nullptr) return;
    timeline->retain();
    runAction(timeline);
    timeline->playFrom(0, true);
}
