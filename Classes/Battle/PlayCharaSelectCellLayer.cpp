#include "Battle/PlayCharaSelectCellLayer.h"

bool PlayCharaSelectCellLayer::init() { return pf::Layer::init(); }
