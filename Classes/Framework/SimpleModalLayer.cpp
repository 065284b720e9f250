/*
 * Shows a message panel sized to its text and closes it after the OK press. init() loads the panel
 * and calls fitMessagePanel(), the button leads to onOk(), and onOk() runs the callback before
 * hide() starts the pop-out. Once hide() has set closing, further presses and hide() calls do
 * nothing, and show() does not clear it.
 */
#include "Framework/SimpleModalLayer.h"

#include "Core/SoundManager.h"
#include "base/Trace.h"
#include "scene/Label.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
const char* const kCsb = "nodes/SimpleModalNode.csb";
}

// For a text 100 high and a button 60 high the container becomes 100 + 80 + 80 + 60 + 40 = 360
// high and the label goes to y 280. With the label anchored at its top and the button at its
// centre, the button goes to 280 - 100 - 30 - 80 = 70, which leaves 40 below it.
void fitMessagePanel(pf::Node* container, pf::ui::Text* label, pf::ui::Button* button, const std::string& text) {
    label->setArea(pf::Size(label->contentSize().width, 0.f));
    label->setString(text);
    label->setVAlign(pf::VAlign::Top);
    // Takes the measured size of the wrapped text; the heights below depend on it, so the area and
    // the string must be set first.
    label->setContentSize(label->label()->contentSize());

    const float labelHeight = label->contentSize().height;
    const float buttonHeight = button->contentSize().height;
    container->setContentSize(
        pf::Size(container->contentSize().width, labelHeight + 80.f + 80.f + buttonHeight + 40.f));
    container->doLayout();

    label->setPositionY(container->contentSize().height - 80.f);
    button->setPositionY(label->position().y - labelHeight * label->anchor().y - buttonHeight / 2.f - 80.f);
}

SimpleModalLayer* SimpleModalLayer::create(std::string text) {
    return pf::createObject<SimpleModalLayer>(std::move(text));
}

SimpleModalLayer::~SimpleModalLayer() = default;

bool SimpleModalLayer::init(std::string text) {
    if (!BaseModalLayer::init()) return false;
    modalNode = loadPanel(kCsb);
    if (modalNode == nullptr) return false;

    pf::Node* container = modalNode->childByName("container");
    auto* label = container ? dynamic_cast<pf::ui::Text*>(container->childByName("label")) : nullptr;
    auto* btn = container ? dynamic_cast<pf::ui::Button*>(container->childByName("btn")) : nullptr;
    if (label == nullptr || btn == nullptr) {
        pf::warn("modal_panel", std::string(kCsb) + ": container/label or container/btn missing");
        return false;
    }
    btn->setClickHandler([this](pf::ui::Widget*) { onOk(); });
    fitMessagePanel(container, label, btn, text);
    return true;
}

void SimpleModalLayer::show() {
    showWithScale(modalNode, {});
}

void SimpleModalLayer::hide() {
    if (closing) return;
    closing = true;
    hideWithScale(modalNode, {});
}

void SimpleModalLayer::onOk() {
    // A press during the pop-out would run the answer a second time.
    if (closing) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    std::function<void()> fn = onClick;  // a copy: the callback may replace or clear it
    if (fn) fn();
    // Cleared after the call, so a callback set from inside the running one is dropped too.
    onClick = nullptr;
    hide();
}
