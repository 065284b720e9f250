/*
 * Loads the beast's scene file, registering the reader of its root class first.
 */
#include "Story/StoryKemonoNode.h"

bool StoryKemonoNode::init() {
    return BaseStoryNode::init();
}

StoryKemonoNode* StoryKemonoNode::createWithCsb() {
    pf::SceneLoader::registerReader("StoryKemonoNodeReader", StoryKemonoNodeReader::getInstance);
    return loadRoot<StoryKemonoNode>("nodes/story/StoryKemonoNode.csb");
}
