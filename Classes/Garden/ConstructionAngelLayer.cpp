#include "Garden/ConstructionAngelLayer.h"

bool ConstructionAngelLayer::init() { return pf::Layer::init(); }
