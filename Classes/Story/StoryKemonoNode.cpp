#include "Story/StoryKemonoNode.h"

bool StoryKemonoNode::init() { return pf::Node::init(); }
