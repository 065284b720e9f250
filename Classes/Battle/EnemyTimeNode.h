// EnemyTimeNode: the time left to beat a timed enemy. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class EnemyTimeNode : public pf::Node {
public:
    static EnemyTimeNode* create() { return pf::createObject<EnemyTimeNode>(); }

    bool init() override;

    EnemyTimeNode() = default;

protected:
    ~EnemyTimeNode() override = default;
};

class EnemyTimeNodeReader : public T_NodeReader<EnemyTimeNodeReader, EnemyTimeNode> {
public:
    EnemyTimeNodeReader() {}
    ~EnemyTimeNodeReader() override {}
};
