#include "Garden/MenuModalLayer.h"

bool MenuModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    createModalNode("nodes/menu_modal/MenuModalNode.csb");
    if (modalNode != nullptr) addChild(modalNode);
    return true;
}

void MenuModalLayer::hideChildModalNode() {}
