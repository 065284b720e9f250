// ListEggNode: an egg of the gacha list. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class ListEggNode : public pf::Node {
public:
    static ListEggNode* create() { return pf::createObject<ListEggNode>(); }

    bool init() override;

    ListEggNode() = default;

protected:
    ~ListEggNode() override = default;
};

class ListEggNodeReader : public T_NodeReader<ListEggNodeReader, ListEggNode> {
public:
    ListEggNodeReader() {}
    ~ListEggNodeReader() override {}
};
