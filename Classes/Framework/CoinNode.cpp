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
    // A later entry keeps the running loop instead of restarting it; only a loop that a
    // cleanup stopped is replaced, so a node put back on screen does not stand still.
    if (timeline != nullptr && timeline->target() == this) return;
    pf::Timeline* next = pf::SceneLoader::loadTimeline(kCsb);
    if (next == nullptr) return;
    if (timeline != nullptr) timeline->release();
    timeline = next;
    timeline->retain();
    runAction(timeline);
    timeline->playFrom(0, true);
}
