#include "Garden/FridgeLayer.h"

bool FridgeLayer::init() { return pf::Layer::init(); }
