// GodLevelNode: the god's level. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class GodLevelNode : public pf::Node {
public:
    static GodLevelNode* create() { return pf::createObject<GodLevelNode>(); }

    bool init() override;

    GodLevelNode() = default;

protected:
    ~GodLevelNode() override = default;
};

class GodLevelNodeReader : public T_NodeReader<GodLevelNodeReader, GodLevelNode> {
public:
    GodLevelNodeReader() {}
    ~GodLevelNodeReader() override {}
};
