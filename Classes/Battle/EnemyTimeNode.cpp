#include "Battle/EnemyTimeNode.h"

bool EnemyTimeNode::init() { return pf::Node::init(); }
