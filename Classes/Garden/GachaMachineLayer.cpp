#include "Garden/GachaMachineLayer.h"

bool GachaMachineLayer::init() { return pf::Layer::init(); }
