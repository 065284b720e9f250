#include "Battle/DeckCharaSelectNode.h"

#include "Battle/PlayCharaSelectCellLayer.h"

BaseCharaSelectCellLayer* DeckCharaSelectNode::createCellNode() { return PlayCharaSelectCellLayer::createFromCsb(); }
