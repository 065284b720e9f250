// CrystalNode: a looping crystal animation; it starts looping from its scene file's timeline the
// first time it is on screen.
#pragma once

#include "scene/Node.h"
#include "scenefile/Timeline.h"

class CrystalNode : public pf::Node {
public:
    static CrystalNode* create() { return pf::createObject<CrystalNode>(); }
    // Loads "nodes/CrystalNode.csb"; null when its root is not a CrystalNode (say, when its
    // reader is not registered).
    static CrystalNode* createFromCsb();

    bool init() override;
    void onEnter() override;

    pf::Timeline* getTimeline() const { return timeline; }

    CrystalNode() = default;

protected:
    ~CrystalNode() override;

private:
    pf::Timeline* timeline = nullptr;   // retained; made on the first entry (again only after a cleanup)
};
