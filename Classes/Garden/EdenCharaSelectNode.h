// EdenCharaSelectNode: the shared life list with the garden's rows (EdenCharaSelectCellLayer),
// used by the life select of the level-up machines.
#pragma once

#include "Framework/BaseCharaSelectNode.h"

class EdenCharaSelectNode : public BaseCharaSelectNode {
public:
    static EdenCharaSelectNode* create() { return pf::createObject<EdenCharaSelectNode>(); }

    bool init() override;
    void onEnter() override;
    BaseCharaSelectCellLayer* createCellNode() override;

    EdenCharaSelectNode() = default;

protected:
    ~EdenCharaSelectNode() override = default;
};
