/*
 * Makes the list's rows from PlayCharaSelectCellLayer's scene file.
 */
#include "Battle/PlayCharaSelectNode.h"

#include "Battle/PlayCharaSelectCellLayer.h"

BaseCharaSelectCellLayer* PlayCharaSelectNode::createCellNode() {
    return PlayCharaSelectCellLayer::createFromCsb();
}
