#include "Garden/HelpEdenModalLayer.h"

#include "Core/SoundManager.h"
#include "ui/Button.h"

HelpEdenModalLayer::~HelpEdenModalLayer() = default;

bool HelpEdenModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
    panel = pf::Node::create();
    closeButton = pf::ui::Button::create();
    if (panel == nullptr || closeButton == nullptr) return false;
    panel->setName("panel");
    panel->setAnchor(pf::Point(0.5f, 0.5f));
    panel->setContentSize(pf::Size(600, 900));
    panel->setPosition(visibleSize.width / 2, visibleSize.height / 2 + visibleSize.height);
    closeButton->setName("btn_close");
    closeButton->setContentSize(pf::Size(80, 80));
    closeButton->setPosition(560, 860);
    closeButton->setClickHandler([this](pf::ui::Widget*) { onClickClose(); });
    panel->addChild(closeButton);
    addChild(panel);
    return true;
}

void HelpEdenModalLayer::show() {
    showWithSlide(panel, 50);
}

void HelpEdenModalLayer::onClickClose() {
    if (closing) return;
    closing = true;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    hideWithSlide(panel);
}
