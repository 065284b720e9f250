// EdenLevelUpNode: the panel of a life's level-up. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class EdenLevelUpNode : public pf::Node {
public:
    static EdenLevelUpNode* create() { return pf::createObject<EdenLevelUpNode>(); }

    bool init() override;

    EdenLevelUpNode() = default;

protected:
    ~EdenLevelUpNode() override = default;
};

class EdenLevelUpNodeReader : public T_NodeReader<EdenLevelUpNodeReader, EdenLevelUpNode> {
public:
    EdenLevelUpNodeReader() {}
    ~EdenLevelUpNodeReader() override {}
};
