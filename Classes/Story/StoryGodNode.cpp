#include "Story/StoryGodNode.h"

bool StoryGodNode::init() { return pf::Node::init(); }
