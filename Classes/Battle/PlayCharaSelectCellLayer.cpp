#include "Battle/PlayCharaSelectCellLayer.h"

bool PlayCharaSelectCellLayer::init() { return BaseCharaSelectCellLayer::init(); }
