#include "Garden/ShopLayer.h"

bool ShopLayer::init() { return pf::Layer::init(); }
