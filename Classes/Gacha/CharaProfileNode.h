// CharaProfileNode: a life's profile card. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class CharaProfileNode : public pf::Node {
public:
    static CharaProfileNode* create() { return pf::createObject<CharaProfileNode>(); }

    bool init() override;

    CharaProfileNode() = default;

protected:
    ~CharaProfileNode() override = default;
};

class CharaProfileNodeReader : public T_NodeReader<CharaProfileNodeReader, CharaProfileNode> {
public:
    CharaProfileNodeReader() {}
    ~CharaProfileNodeReader() override {}
};
