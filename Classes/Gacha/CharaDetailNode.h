// CharaDetailNode: the detail panel of a life. The node made by its scene-file reader; the screens that own it fill
// it in.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class CharaDetailNode : public pf::Node {
public:
    static CharaDetailNode* create() { return pf::createObject<CharaDetailNode>(); }
    // Registers its own and the profile card's readers, then loads "nodes/CharaDetailNode.csb";
    // null when the file's root is not a CharaDetailNode.
    static CharaDetailNode* createFromCsb();

    bool init() override;

    CharaDetailNode() = default;

protected:
    ~CharaDetailNode() override = default;
};

class CharaDetailNodeReader : public T_NodeReader<CharaDetailNodeReader, CharaDetailNode> {
public:
    CharaDetailNodeReader() {}
    ~CharaDetailNodeReader() override {}
};
