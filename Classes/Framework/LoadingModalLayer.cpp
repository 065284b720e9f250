#include "Framework/LoadingModalLayer.h"

#if __has_include("Framework/LoadingCharaNode.h")
#include "Framework/LoadingCharaNode.h"
#define ARDELANE_HAS_LOADING_CHARA 1
#endif

LoadingModalLayer::~LoadingModalLayer() = default;

bool LoadingModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
#ifdef ARDELANE_HAS_LOADING_CHARA
    // Without its scene file the cover still covers; it only lacks the character.
    if (pf::Node* chara = LoadingCharaNode::createFromCsb()) {
        chara->setPosition(contentSize().width / 2, contentSize().height / 2);
        addChild(chara);
    }
#endif
    return true;
}
