// CharaProfileNode: the card of one life ("nodes/CharaProfileNode.csb"): its body picture
// fitted into a 120 × 120 square, its grade as stars, its attribute as a coloured ball. A life
// not yet owned can be shown as a dark silhouette, and a card can carry a selection mark.
#pragma once

#include "Framework/T_NodeReader.h"
#include "Manager/CharaTableData.h"
#include "scene/Node.h"

class CharaProfileNode : public pf::Node {
public:
    // The square the body picture is shrunk into (never enlarged).
    static constexpr float CharaSize = 120.f;
    static constexpr int kTagChara = 99;
    static constexpr int kTagSelected = 100;
    static constexpr int kStarCount = 7;

    static CharaProfileNode* create() { return pf::createObject<CharaProfileNode>(); }
    // Registers the card's reader and loads its file; null when the root is another class.
    static CharaProfileNode* createFromCsb();

    bool init() override;

    // Shows a life: the card takes the size of "bg"; the body picture replaces the one shown
    // before; stars up to the grade; the ball of the attribute.
    void drawCharaData(CharaTableData record);
    // A life not owned: the body tinted 0x111111, the black ball, no stars.
    void setSecret();
    // Adds the mark "cl_selected.png" once; removes it.
    void setSelected();
    void setUnSelected();

    CharaProfileNode() = default;

protected:
    ~CharaProfileNode() override = default;
};

class CharaProfileNodeReader : public T_NodeReader<CharaProfileNodeReader, CharaProfileNode> {
public:
    CharaProfileNodeReader() {}
    ~CharaProfileNodeReader() override {}
};
