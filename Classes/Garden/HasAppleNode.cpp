#include "Garden/HasAppleNode.h"

bool HasAppleNode::init() { return pf::Node::init(); }
