#include "Framework/LoadingModalLayer.h"

#include "Framework/LoadingCharaNode.h"

LoadingModalLayer::~LoadingModalLayer() = default;

bool LoadingModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
    // Without its scene file the cover still covers; it only lacks the character.
    if (pf::Node* chara = LoadingCharaNode::createFromCsb()) {
        chara->setPosition(contentSize().width / 2, contentSize().height / 2);
        addChild(chara);
    }
    return true;
}
