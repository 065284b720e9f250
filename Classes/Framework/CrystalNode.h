// CrystalNode: a looping crystal animation; it starts looping from its scene file's timeline the
// first time it is on screen.
#pragma once

#include "Framework/LoopingCurrencyNode.h"
#include "Framework/T_NodeReader.h"

class CrystalNode : public LoopingCurrencyNode {
public:
    static CrystalNode* create() { return pf::createObject<CrystalNode>(); }
    // Loads "nodes/CrystalNode.csb"; null when its root is not a CrystalNode (say, when its
    // reader is not registered).
    static CrystalNode* createFromCsb();

    CrystalNode();

protected:
    ~CrystalNode() override = default;
};

// Registered as "CrystalNodeReader".
class CrystalNodeReader : public T_NodeReader<CrystalNodeReader, CrystalNode> {
public:
    CrystalNodeReader() = default;
    ~CrystalNodeReader() override = default;
};
