#include "Garden/EdenLevelUpNode.h"

bool EdenLevelUpNode::init() { return pf::Node::init(); }
