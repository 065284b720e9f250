#include "Gacha/ListEggNode.h"

bool ListEggNode::init() { return pf::Node::init(); }
