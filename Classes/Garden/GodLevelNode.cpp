#include "Garden/GodLevelNode.h"

bool GodLevelNode::init() { return pf::Node::init(); }
