/*
 * Shows the new and former god level in a scaling panel and closes it from its one button. init
 * must succeed before show, since it loads the panel that show and hide animate. The closing flag
 * lets only the first hide take effect.
 */
#include "Garden/GodLevelUpModalLayer.h"

#include <string>

#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Framework/NodeText.h"
#include "base/Trace.h"
#include "ui/Button.h"

namespace {
const char* const kCsb = "nodes/GodLevelUpModalNode.csb";
}

bool GodLevelUpModalLayer::init(int level, int beforeLevel) {
    if (!BaseModalLayer::init()) return false;
    modalNode = loadPanel(kCsb);
    if (modalNode == nullptr) return false;
    pf::Node* levelText = modalNode->childByName("level");
    pf::Node* beforeText = modalNode->childByName("before_level");
    auto* btn = dynamic_cast<pf::ui::Button*>(modalNode->childByName("btn"));
    if (levelText == nullptr || beforeText == nullptr || btn == nullptr) {
        pf::warn("modal_panel", std::string(kCsb) + ": level, before_level or btn missing");
        return false;
    }
    setNodeText(levelText, std::to_string(level));
    setNodeText(beforeText, std::to_string(beforeLevel));
    btn->setClickHandler([this](pf::ui::Widget*) { onOk(); });
    return true;
}

void GodLevelUpModalLayer::show() {
    SoundManager::getInstance()->playSoundEffect(SoundFile::MODAL);
    showWithScale(modalNode, {});
}

void GodLevelUpModalLayer::hide() {
    if (closing) return;
    closing = true;
    hideWithScale(modalNode, {});
}

void GodLevelUpModalLayer::onOk() {
    if (closing) return;
    SoundManager::getInstance()->playSoundEffect(SoundFile::CLICK);
    // Moved out and cleared before the call, so the callback runs at most once even if it leads
    // back into onOk. If it calls hide itself, the hide below returns at once.
    std::function<void()> fn = std::move(onClick);
    onClick = nullptr;
    if (fn) fn();
    hide();
}
