#include "Gacha/CharaDetailNode.h"

#include "Gacha/CharaProfileNode.h"
#include "scenefile/SceneLoader.h"

bool CharaDetailNode::init() { return pf::Node::init(); }

CharaDetailNode* CharaDetailNode::createFromCsb() {
    pf::SceneLoader::registerReader("CharaProfileNodeReader",
                                    T_NodeReader<CharaProfileNodeReader, CharaProfileNode>::getInstance);
    pf::SceneLoader::registerReader("CharaDetailNodeReader",
                                    T_NodeReader<CharaDetailNodeReader, CharaDetailNode>::getInstance);
    return dynamic_cast<CharaDetailNode*>(pf::SceneLoader::load("nodes/CharaDetailNode.csb"));
}
