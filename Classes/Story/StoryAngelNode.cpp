#include "Story/StoryAngelNode.h"

bool StoryAngelNode::init() { return pf::Node::init(); }
