/*
 * Builds a two-button question panel and sees one answer through to closing. A button click goes
 * through onOk() or onNo() into answer(), which runs the chosen callback, drops both and starts
 * the closing animation. The closing flag, shared by answer() and hide(), makes later clicks and
 * repeated hides do nothing.
 */
#include "Framework/OkNoModalLayer.h"

#include "Core/SoundManager.h"
#include "base/Trace.h"
#include "scene/Label.h"
#include "ui/Button.h"
#include "ui/Text.h"

// Both functions must be non-empty: the click handlers call them unchecked, and an empty
// std::function throws.
pf::Node* buildOkNoPanel(BaseModalLayer* dialog, const std::string& path, std::function<void()> onOk,
                         std::function<void()> onNo) {
    pf::Node* panel = dialog->loadPanel(path);
    if (panel == nullptr) return nullptr;
    auto* text = dynamic_cast<pf::ui::Text*>(panel->childByName("text"));
    auto* ok = dynamic_cast<pf::ui::Button*>(panel->childByName("btn_ok"));
    auto* no = dynamic_cast<pf::ui::Button*>(panel->childByName("btn_no"));
    if (text == nullptr || ok == nullptr || no == nullptr) {
        pf::warn("modal_panel", path + ": text, btn_ok or btn_no missing");
        // The panel is already attached to the dialog by now, so a failed build has to take it off
        // again.
        panel->removeFromParent(true);
        return nullptr;
    }

    // The scene file's text widget has no line spacing of its own; the wording needs room
    // between its lines, so a label of the same look takes its place.
    pf::Label* label = pf::Label::create(text->string(), text->font(), text->fontSize(), text->contentSize(),
                                         pf::HAlign::Left, pf::VAlign::Top);
    if (label != nullptr) {
        label->setLineHeight(text->fontSize() + 10.f);
        label->setPosition(text->position());
        label->setTextColor(text->textColor());
        label->setAnchor(text->anchor());
        label->setName("text");
        panel->addChild(label, text->z());
    }
    // Comes after the copying, since removal may free the widget the label takes its look from.
    text->removeFromParent(true);

    ok->setClickHandler([fn = std::move(onOk)](pf::ui::Widget*) { fn(); });
    no->setClickHandler([fn = std::move(onNo)](pf::ui::Widget*) { fn(); });
    return panel;
}

OkNoModalLayer::~OkNoModalLayer() = default;

bool OkNoModalLayer::initWithPanel(const std::string& path) {
    if (!BaseModalLayer::init()) return false;
    modalNode = buildOkNoPanel(
        this, path, [this]() { onOk(); }, [this]() { onNo(); });
    // A panel that could not be built fails the whole creation, so show() and hide() can rely on
    // modalNode being set.
    return modalNode != nullptr;
}

void OkNoModalLayer::show() {
    SoundManager::getInstance()->playSoundEffect("modal.mp3");
    showWithScale(modalNode, {});
}

void OkNoModalLayer::hide() {
    if (closing) return;
    closing = true;
    hideWithScale(modalNode, {});
}

// The callback runs before closing is set, so it may call hide() itself; the hide() at the end
// then does nothing. Any callback it installs on this dialog is cleared straight afterwards.
void OkNoModalLayer::answer(const std::function<void()>& chosen) {
    if (closing) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    std::function<void()> fn = chosen;  // a copy: the callback may replace or clear its own slot
    if (fn) fn();
    onClickOk = nullptr;
    onClickNo = nullptr;
    hide();
}

void OkNoModalLayer::onOk() {
    answer(onClickOk);
}

void OkNoModalLayer::onNo() {
    answer(onClickNo);
}
