// EnemyStatusNode: the current enemy's name and hit points. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class EnemyStatusNode : public pf::Node {
public:
    static EnemyStatusNode* create() { return pf::createObject<EnemyStatusNode>(); }

    bool init() override;

    EnemyStatusNode() = default;

protected:
    ~EnemyStatusNode() override = default;
};

class EnemyStatusNodeReader : public T_NodeReader<EnemyStatusNodeReader, EnemyStatusNode> {
public:
    EnemyStatusNodeReader() {}
    ~EnemyStatusNodeReader() override {}
};
