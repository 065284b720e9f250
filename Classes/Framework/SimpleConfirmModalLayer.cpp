/*
 * Asks a two-button question and runs the callback of the button pressed. init() loads the panel,
 * gives both buttons their faces and handlers and has the panel sized to the text; both handlers
 * end in answer(), which closes the dialog through hide(). The flag closing is shared by answer()
 * and hide() and turns away repeated presses.
 */
#include "Framework/SimpleConfirmModalLayer.h"

#include "Core/SoundManager.h"
#include "Framework/SimpleModalLayer.h"
#include "base/Trace.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
const char* const kCsb = "nodes/SimpleConfirmModalNode.csb";
}

std::string SimpleConfirmModalLayer::btnImage(int type) {
    switch (type) {
        case Ok:
            return "images/simple_modal/sm_btn_ok.png";
        case Yes:
            return "images/simple_modal/sm_btn_yes.png";
        case Cancel:
            return "images/simple_modal/sm_btn_cancel.png";
        case No:
            return "images/simple_modal/sm_btn_no.png";
        default:
            return "";
    }
}

SimpleConfirmModalLayer* SimpleConfirmModalLayer::create(std::string text, BtnType positive, BtnType negative) {
    return pf::createObject<SimpleConfirmModalLayer>(std::move(text), positive, negative);
}

SimpleConfirmModalLayer::~SimpleConfirmModalLayer() = default;

bool SimpleConfirmModalLayer::init(std::string text, BtnType positive, BtnType negative) {
    if (!BaseModalLayer::init()) return false;
    modalNode = loadPanel(kCsb);
    if (modalNode == nullptr) return false;

    pf::Node* container = modalNode->childByName("container");
    // A missing container or a child of another class gives a null pointer here, so the one test
    // below covers both cases.
    auto* label = container ? dynamic_cast<pf::ui::Text*>(container->childByName("label")) : nullptr;
    auto* pos = container ? dynamic_cast<pf::ui::Button*>(container->childByName("btn_positive")) : nullptr;
    auto* neg = container ? dynamic_cast<pf::ui::Button*>(container->childByName("btn_negative")) : nullptr;
    if (label == nullptr || pos == nullptr || neg == nullptr) {
        pf::warn("modal_panel", std::string(kCsb) + ": container/label, btn_positive or btn_negative missing");
        return false;
    }
    // An unknown face leaves the button without a normal picture.
    pos->setNormalImage(btnImage(positive));
    neg->setNormalImage(btnImage(negative));
    pos->setClickHandler([this](pf::ui::Widget*) { onPositive(); });
    neg->setClickHandler([this](pf::ui::Widget*) { onNegative(); });

    fitMessagePanel(container, label, pos, text);
    // The fit places just the positive button, so the negative one copies its height afterwards;
    // copied earlier, it would keep the height from the scene file.
    neg->setPositionY(pos->position().y);
    return true;
}

void SimpleConfirmModalLayer::show() {
    showWithScale(modalNode, {});
}

void SimpleConfirmModalLayer::hide() {
    if (closing) return;
    closing = true;
    hideWithScale(modalNode, {});
}

// The callback is taken by value: it comes from a member that is cleared before it runs.
void SimpleConfirmModalLayer::answer(std::function<void()> chosen) {
    // Both answers go at the first press: a press on the other button during the pop-out
    // must not run the opposite answer as well.
    if (closing) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    onClickPositive = nullptr;
    onClickNegative = nullptr;
    // Set while the callback runs, so that a press or a hide() from inside it returns at once. It
    // is dropped again afterwards because hide() would otherwise stop at its own guard and leave
    // the dialog open.
    closing = true;
    if (chosen) chosen();
    closing = false;
    hide();
}

void SimpleConfirmModalLayer::onPositive() {
    answer(onClickPositive);
}

void SimpleConfirmModalLayer::onNegative() {
    answer(onClickNegative);
}
