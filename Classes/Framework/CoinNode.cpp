#include "Framework/CoinNode.h"

#include "scenefile/SceneLoader.h"

namespace {
const char* const kCsb = "nodes/CoinNode.csb";
}

CoinNode* CoinNode::createFromCsb() {
    return dynamic_cast<CoinNode*>(pf::SceneLoader::load(kCsb));
}

CoinNode::~CoinNode() {
    if (timeline != nullptr) timeline->release();
}

bool CoinNode::init() { return pf::Node::init(); }

void CoinNode::onEnter() {
    pf::Node::onEnter();
    // A later entry keeps the running loop instead of restarting it.
    if (timeline != nullptr) return;
    timeline = pf::SceneLoader::loadTimeline(kCsb);
    if (timeline == nullptr) return;
    timeline->retain();
    runAction(timeline);
    timeline->playFrom(0, true);
}
