/*
 * Turns the bar's button clicks into a sound and a delegate call, and shows or hides the badge
 * beside each button. Clicks arrive through handlers looked up by callback name. The left, centre
 * and right badge methods share two helpers and differ only in child name and keep flag.
 */
#include "Framework/FooterNode.h"

#include "Core/SoundManager.h"
#include "Framework/BatchNode.h"

bool FooterNode::init() {
    return pf::Node::init();
}

// An unknown name gets an empty function. The handlers capture this, so they must not run after
// the footer is gone.
pf::CallbackHandler::ClickFn FooterNode::onLocateClickCallback(const std::string& callbackName) {
    if (callbackName == "onClickLeft") return [this](pf::Node* sender) { onClickLeft(sender); };
    if (callbackName == "onClickCenter") return [this](pf::Node* sender) { onClickCenter(sender); };
    if (callbackName == "onClickRight") return [this](pf::Node* sender) { onClickRight(sender); };
    return {};
}

void FooterNode::onClickLeft(pf::Node* sender) {
    (void)sender;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    // The delegate is optional: without one the click still sounds.
    if (delegate != nullptr) delegate->onLeft_FooterNodeDelegate();
}

void FooterNode::onClickCenter(pf::Node* sender) {
    (void)sender;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    if (delegate != nullptr) delegate->onCenter_FooterNodeDelegate();
}

void FooterNode::onClickRight(pf::Node* sender) {
    (void)sender;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    if (delegate != nullptr) delegate->onRight_FooterNodeDelegate();
}

pf::Point FooterNode::buttonPosition(const std::string& name) const {
    pf::Node* button = childByName(name);
    if (button == nullptr) return toWorldSpace(pf::Point());
    // The button's position is in the footer's coordinates, so the footer itself converts it to
    // world space.
    return toWorldSpace(button->position());
}

pf::Point FooterNode::getPosLeftBtn() const {
    return buttonPosition("btn_left");
}
pf::Point FooterNode::getPosCenterBtn() const {
    return buttonPosition("btn_center");
}
pf::Point FooterNode::getPosRightBtn() const {
    return buttonPosition("btn_right");
}

void FooterNode::showBatch(const std::string& name, bool keep, bool& flag) {
    // Set before the child lookup, so keep counts even when the badge is missing. Passing false
    // leaves an earlier keep in force.
    if (keep) flag = true;
    pf::Node* node = childByName(name);
    if (node == nullptr) return;
    node->setVisible(true);
    // A child of another type is shown without animation.
    if (auto* badge = dynamic_cast<BatchNode*>(node)) badge->play();
}

void FooterNode::hideBatch(const std::string& name, bool flag) {
    // After a show with keep, the matching hide leaves the badge visible and playing.
    if (flag) return;
    pf::Node* node = childByName(name);
    if (node == nullptr) return;
    node->setVisible(false);
    if (auto* badge = dynamic_cast<BatchNode*>(node)) badge->stop();
}

void FooterNode::showBatchLeft(bool keep) {
    showBatch("batch_left", keep, keepBatchLeft);
}
void FooterNode::showBatchCenter(bool keep) {
    showBatch("batch_center", keep, keepBatchCenter);
}
void FooterNode::showBatchRight(bool keep) {
    showBatch("batch_right", keep, keepBatchRight);
}
void FooterNode::hideBatchLeft() {
    hideBatch("batch_left", keepBatchLeft);
}
void FooterNode::hideBatchCenter() {
    hideBatch("batch_center", keepBatchCenter);
}
void FooterNode::hideBatchRight() {
    hideBatch("batch_right", keepBatchRight);
}
