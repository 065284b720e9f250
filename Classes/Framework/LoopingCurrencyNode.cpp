#include "Framework/LoopingCurrencyNode.h"

#include "scenefile/SceneLoader.h"

pf::Node* LoopingCurrencyNode::loadRoot(const char* path) {
    return pf::SceneLoader::load(path);
}

LoopingCurrencyNode::~LoopingCurrencyNode() = default;

bool LoopingCurrencyNode::init() {
    return pf::Node::init();
}

void LoopingCurrencyNode::onEnter() {
    pf::Node::onEnter();
    // A later entry keeps the running loop instead of restarting it; only a loop that a
    // cleanup stopped is replaced, so a node put back on screen does not stand still.
    if (runsOwnTimeline(this, timeline)) return;
    pf::Timeline* next = pf::SceneLoader::loadTimeline(csb);
    if (next == nullptr) return;
    runOwnTimeline(this, timeline, next);
    timeline->playFrom(0, true);
}
