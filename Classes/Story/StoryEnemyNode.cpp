#include "Story/StoryEnemyNode.h"

bool StoryEnemyNode::init() { return pf::Node::init(); }
