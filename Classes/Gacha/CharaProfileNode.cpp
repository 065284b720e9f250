#include "Gacha/CharaProfileNode.h"

bool CharaProfileNode::init() { return pf::Node::init(); }
