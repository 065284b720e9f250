#include "Garden/EdenCharaSelectCellLayer.h"

bool EdenCharaSelectCellLayer::init() { return pf::Layer::init(); }
