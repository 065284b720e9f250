/*
 * Loads the angel's scene file, registering the reader of its root class first.
 */
#include "Story/StoryAngelNode.h"

bool StoryAngelNode::init() {
    return BaseStoryNode::init();
}

StoryAngelNode* StoryAngelNode::createWithCsb() {
    pf::SceneLoader::registerReader("StoryAngelNodeReader", StoryAngelNodeReader::getInstance);
    return loadRoot<StoryAngelNode>("nodes/story/StoryAngelNode.csb");
}
