// CharaDetailNode: the detail panel of an owned life ("nodes/CharaDetailNode.csb"): its card,
// name, skill description, skill charge and level, life level, attack and attack rate.
#pragma once

#include "Framework/T_NodeReader.h"
#include "scene/Node.h"

class CharaDetailNode : public pf::Node {
public:
    static CharaDetailNode* create() { return pf::createObject<CharaDetailNode>(); }
    // Registers its own and the profile card's readers, then loads "nodes/CharaDetailNode.csb";
    // null (with a log line) when the file's root is not a CharaDetailNode.
    static CharaDetailNode* createFromCsb();

    bool init() override;

    // Fills the panel from the player's record of the life and the master tables: attack is
    // int(base × attack-level weight) grouped by thousands, the rate "+%d%%" of the level's
    // weight × 100.
    void drawCharaData(int charaId);

    CharaDetailNode() = default;

protected:
    ~CharaDetailNode() override = default;
};

class CharaDetailNodeReader : public T_NodeReader<CharaDetailNodeReader, CharaDetailNode> {
public:
    CharaDetailNodeReader() {}
    ~CharaDetailNodeReader() override {}
};
