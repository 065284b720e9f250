#include "Story/StoryGodEnemyNode.h"

bool StoryGodEnemyNode::init() { return pf::Node::init(); }
