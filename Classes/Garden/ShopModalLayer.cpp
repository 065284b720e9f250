#include "Garden/ShopModalLayer.h"

bool ShopModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    createModalNode("nodes/menu_modal/ShopModalNode.csb");
    if (modalNode != nullptr) addChild(modalNode);
    return true;
}

