// HasAppleNode: the apples in store. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class HasAppleNode : public pf::Node {
public:
    static HasAppleNode* create() { return pf::createObject<HasAppleNode>(); }

    bool init() override;

    HasAppleNode() = default;

protected:
    ~HasAppleNode() override = default;
};

class HasAppleNodeReader : public T_NodeReader<HasAppleNodeReader, HasAppleNode> {
public:
    HasAppleNodeReader() {}
    ~HasAppleNodeReader() override {}
};
