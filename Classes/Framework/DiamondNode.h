// DiamondNode: a looping diamond animation; it starts looping from its scene file's timeline the
// first time it is on screen.
#pragma once

#include "Framework/LoopingCurrencyNode.h"
#include "Framework/T_NodeReader.h"

class DiamondNode : public LoopingCurrencyNode {
public:
    static DiamondNode* create() { return pf::createObject<DiamondNode>(); }
    // Loads "nodes/DiamondNode.csb"; null when its root is not a DiamondNode (say, when its
    // reader is not registered).
    static DiamondNode* createFromCsb();

    DiamondNode();

protected:
    ~DiamondNode() override = default;
};

// Registered as "DiamondNodeReader".
class DiamondNodeReader : public T_NodeReader<DiamondNodeReader, DiamondNode> {
public:
    DiamondNodeReader() = default;
    ~DiamondNodeReader() override = default;
};
