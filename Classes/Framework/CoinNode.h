// CoinNode: a looping coin animation; it starts looping from its scene file's timeline the
// first time it is on screen.
#pragma once

#include "Framework/LoopingCurrencyNode.h"
#include "Framework/T_NodeReader.h"

class CoinNode : public LoopingCurrencyNode {
public:
    static CoinNode* create() { return pf::createObject<CoinNode>(); }
    // Loads "nodes/CoinNode.csb"; null when its root is not a CoinNode (say, when its
    // reader is not registered).
    static CoinNode* createFromCsb();

    CoinNode();

protected:
    ~CoinNode() override = default;
};

// Registered as "CoinNodeReader".
class CoinNodeReader : public T_NodeReader<CoinNodeReader, CoinNode> {
public:
    CoinNodeReader() = default;
    ~CoinNodeReader() override = default;
};
