// PlayCharaSelectNode: the battle's attack level-up list, one row per owned life with its
// level-up button; the deck bar is its delegate.
#pragma once

#include "Framework/BaseCharaSelectNode.h"

class PlayCharaSelectNode : public BaseCharaSelectNode {
public:
    static PlayCharaSelectNode* create() { return pf::createObject<PlayCharaSelectNode>(); }

    BaseCharaSelectCellLayer* createCellNode() override;

    PlayCharaSelectNode() = default;

protected:
    ~PlayCharaSelectNode() override = default;
};
