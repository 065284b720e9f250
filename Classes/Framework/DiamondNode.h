// DiamondNode: a looping diamond animation; it starts looping from its scene file's timeline the
// first time it is on screen.
#pragma once

#include "scene/Node.h"
#include "scenefile/Timeline.h"

class DiamondNode : public pf::Node {
public:
    static DiamondNode* create() { return pf::createObject<DiamondNode>(); }
    // Loads "nodes/DiamondNode.csb"; null when its root is not a DiamondNode (say, when its
    // reader is not registered).
    static DiamondNode* createFromCsb();

    bool init() override;
    void onEnter() override;

    pf::Timeline* getTimeline() const { return timeline; }

    DiamondNode() = default;

protected:
    ~DiamondNode() override;

private:
    pf::Timeline* timeline = nullptr;   // retained; made on the first entry (again only after a cleanup)
};
