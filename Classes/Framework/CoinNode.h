// CoinNode: a looping coin animation; it starts looping from its scene file's timeline the
// first time it is on screen.
#pragma once

#include "scene/Node.h"
#include "scenefile/Timeline.h"

class CoinNode : public pf::Node {
public:
    static CoinNode* create() { return pf::createObject<CoinNode>(); }
    // Loads "nodes/CoinNode.csb"; null when its root is not a CoinNode (say, when its
    // reader is not registered).
    static CoinNode* createFromCsb();

    bool init() override;
    void onEnter() override;

    pf::Timeline* getTimeline() const { return timeline; }

    CoinNode() = default;

protected:
    ~CoinNode() override;

private:
    pf::Timeline* timeline = nullptr;   // retained; made on the first entry (again only after a cleanup)
};
