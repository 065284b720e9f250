/*
 * Loads the scene file numbered by form, so form 1 loads "nodes/story/StoryGodEnemy1Node.csb",
 * after registering its reader.
 */
#include "Story/StoryGodEnemyNode.h"

bool StoryGodEnemyNode::init() {
    return BaseStoryNode::init();
}

StoryGodEnemyNode* StoryGodEnemyNode::createWithCsb(int form) {
    pf::SceneLoader::registerReader("StoryGodEnemyNodeReader", StoryGodEnemyNodeReader::getInstance);
    return loadRoot<StoryGodEnemyNode>("nodes/story/StoryGodEnemy" + std::to_string(form) + "Node.csb");
}
