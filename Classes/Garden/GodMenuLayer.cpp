#include "Garden/GodMenuLayer.h"

bool GodMenuLayer::init() { return pf::Layer::init(); }
