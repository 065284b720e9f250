#include "Garden/LevelUpMachineLayer.h"

bool LevelUpMachineLayer::init() { return pf::Layer::init(); }
