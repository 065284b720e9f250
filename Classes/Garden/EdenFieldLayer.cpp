#include "Garden/EdenFieldLayer.h"

bool EdenFieldLayer::init() { return pf::Layer::init(); }
