#include "Battle/EnemyStatusNode.h"

bool EnemyStatusNode::init() { return pf::Node::init(); }
