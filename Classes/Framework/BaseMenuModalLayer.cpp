/*
 * Loads a menu panel and drives its slide in and out. The order is createModalNode, adding the
 * panel as a child, then show; once hide has set closing, show does nothing more.
 */
#include "Framework/BaseMenuModalLayer.h"

#include "base/Trace.h"
#include "scenefile/SceneLoader.h"

BaseMenuModalLayer::~BaseMenuModalLayer() {
    if (modalNode != nullptr) modalNode->release();
}

bool BaseMenuModalLayer::init() {
    // Registered before a panel is loaded, so that the loader can build the custom root class.
    pf::SceneLoader::registerReader("BaseMenuModalNodeReader",
                                    T_NodeReader<BaseMenuModalNodeReader, BaseMenuModalNode>::getInstance);
    return BaseModalLayer::init();
}

void BaseMenuModalLayer::createModalNode(std::string path) {
    pf::Node* root = pf::SceneLoader::load(path);
    auto* node = dynamic_cast<BaseMenuModalNode*>(root);
    if (node == nullptr) {
        pf::warn("menu_panel", path + ": root is not a BaseMenuModalNode");
        return;
    }
    // Retained before the old panel is released; the loaded node has no parent yet to hold it.
    node->retain();
    if (modalNode != nullptr) modalNode->release();
    modalNode = node;
    modalNode->setCascadeOpacityEnabled(true);
    // With a visible height of 1136 the panel waits at 568 + 1136 = 1704.
    modalNode->setPosition(visibleSize.width / 2, visibleSize.height / 2 + visibleSize.height);
}

void BaseMenuModalLayer::show() {
    if (modalNode == nullptr || closing) return;
    showWithSlide(modalNode, 100);
}

void BaseMenuModalLayer::hide() {
    // A second hide (a double tap on close) would start a second slide and remove twice.
    if (closing) return;
    closing = true;
    if (modalNode == nullptr) {
        removeFromParent(true);
        return;
    }
    hideWithSlide(modalNode);
}
