#include "Garden/GodAbilityModalLayer.h"

bool GodAbilityModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    createModalNode("nodes/menu_modal/GodAbilityModalNode.csb");
    if (modalNode != nullptr) addChild(modalNode);
    return true;
}

