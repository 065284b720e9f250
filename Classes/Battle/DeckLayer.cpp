#include "Battle/DeckLayer.h"

bool DeckLayer::init() { return pf::Layer::init(); }
