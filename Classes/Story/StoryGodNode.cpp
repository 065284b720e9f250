/*
 * Loads the god's node from its scene file and swaps the frame of his face sprite on request.
 */
#include "Story/StoryGodNode.h"

#include "scene/Sprite.h"

bool StoryGodNode::init() {
    return BaseStoryNode::init();
}

StoryGodNode* StoryGodNode::createWithCsb() {
    pf::SceneLoader::registerReader("StoryGodNodeReader", StoryGodNodeReader::getInstance);
    return loadRoot<StoryGodNode>("nodes/story/StoryGodNode.csb");
}

void StoryGodNode::setFace(int face) {
    // face_ starts at -1, so a first call with face 0 still sets the frame.
    if (face == face_) return;
    face_ = face;
    pf::Node* container = childByName("container");
    auto* sprite = container != nullptr ? dynamic_cast<pf::Sprite*>(container->childByName("face")) : nullptr;
    if (sprite != nullptr) sprite->setFrame("story_god_face_" + std::to_string(face) + ".png");
}
