#include "Framework/ReviewModalLayer.h"

#include "Core/SoundManager.h"

ReviewModalLayer::~ReviewModalLayer() = default;

bool ReviewModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
    modalNode = buildOkNoPanel(this, "nodes/ReviewModalNode.csb", [this]() { onOk(); }, [this]() { onNo(); });
    return modalNode != nullptr;
}

void ReviewModalLayer::show() {
    SoundManager::getInstance()->playSoundEffect("modal.mp3");
    showWithScale(modalNode, {});
}

void ReviewModalLayer::hide() {
    if (closing) return;
    closing = true;
    hideWithScale(modalNode, {});
}

void ReviewModalLayer::onOk() {
    if (closing) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    std::function<void()> fn = onClickOk;
    if (fn) fn();
    onClickOk = nullptr;
    onClickNo = nullptr;
    hide();
}

void ReviewModalLayer::onNo() {
    if (closing) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    std::function<void()> fn = onClickNo;
    if (fn) fn();
    onClickNo = nullptr;
    onClickOk = nullptr;
    hide();
}
