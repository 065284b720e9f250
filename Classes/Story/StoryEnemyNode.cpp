/*
 * Loads the sin boss node and puts the picture of the requested character on its "body" sprite;
 * without such a sprite the node is returned unchanged.
 */
#include "Story/StoryEnemyNode.h"

#include "scene/Sprite.h"

bool StoryEnemyNode::init() {
    return BaseStoryNode::init();
}

// Picture numbers do not follow character numbers: 6 gives picture 6, but 7 gives 5. Character 9
// has no case and gets picture 7 by default.
std::string StoryEnemyNode::bodyPicture(int chara) {
    switch (chara) {
        case 5:
            return "boss_full_1.png";
        case 6:
            return "boss_full_6.png";
        case 7:
            return "boss_full_5.png";
        case 8:
            return "boss_full_4.png";
        default:
            return "boss_full_7.png";
    }
}

StoryEnemyNode* StoryEnemyNode::createWithCsb(int chara) {
    pf::SceneLoader::registerReader("StoryEnemyNodeReader", StoryEnemyNodeReader::getInstance);
    StoryEnemyNode* node = loadRoot<StoryEnemyNode>("nodes/story/StoryEnemyNode.csb");
    if (node == nullptr) return nullptr;
    if (auto* body = dynamic_cast<pf::Sprite*>(node->childByName("body"))) {
        body->setImage("images/boss/" + bodyPicture(chara));
    }
    return node;
}
