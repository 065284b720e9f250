#include "Garden/TreeLayer.h"

bool TreeLayer::init() { return pf::Layer::init(); }
