#include "Framework/PushModalLayer.h"

#include "Core/SoundManager.h"
#include "base/Trace.h"
#include "scene/Label.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

pf::Node* buildOkNoPanel(BaseModalLayer* dialog, const std::string& path, std::function<void()> onOk,
                         std::function<void()> onNo) {
    pf::Node* panel = pf::SceneLoader::load(path);
    if (panel == nullptr) return nullptr;
    auto* text = dynamic_cast<pf::ui::Text*>(panel->childByName("text"));
    auto* ok = dynamic_cast<pf::ui::Button*>(panel->childByName("btn_ok"));
    auto* no = dynamic_cast<pf::ui::Button*>(panel->childByName("btn_no"));
    if (text == nullptr || ok == nullptr || no == nullptr) {
        pf::warn("modal_panel", path + ": text, btn_ok or btn_no missing");
        return nullptr;
    }
    panel->setCascadeOpacityEnabled(true);
    const pf::Size& visible = dialog->getVisibleSize();
    panel->setPosition(visible.width / 2, visible.height / 2);
    panel->setScale(0.f);
    dialog->addChild(panel);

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
    text->removeFromParent(true);

    ok->setClickHandler([fn = std::move(onOk)](pf::ui::Widget*) { fn(); });
    no->setClickHandler([fn = std::move(onNo)](pf::ui::Widget*) { fn(); });
    return panel;
}

PushModalLayer::~PushModalLayer() = default;

bool PushModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
    modalNode = buildOkNoPanel(this, "nodes/PushModalNode.csb", [this]() { onOk(); }, [this]() { onNo(); });
    return modalNode != nullptr;
}

void PushModalLayer::show() {
    SoundManager::getInstance()->playSoundEffect("modal.mp3");
    showWithScale(modalNode, {});
}

void PushModalLayer::hide() {
    if (closing) return;
    closing = true;
    hideWithScale(modalNode, {});
}

void PushModalLayer::onOk() {
    if (closing) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    std::function<void()> fn = onClickOk;
    if (fn) fn();
    onClickOk = nullptr;
    onClickNo = nullptr;
    hide();
}

void PushModalLayer::onNo() {
    if (closing) return;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    std::function<void()> fn = onClickNo;
    if (fn) fn();
    onClickNo = nullptr;
    onClickOk = nullptr;
    hide();
}
