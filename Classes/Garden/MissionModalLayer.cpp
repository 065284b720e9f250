#include "Garden/MissionModalLayer.h"

bool MissionModalLayer::init() {
    if (!BaseMenuModalLayer::init()) return false;
    createModalNode("nodes/menu_modal/MissionModalNode.csb");
    if (modalNode != nullptr) addChild(modalNode);
    return true;
}

