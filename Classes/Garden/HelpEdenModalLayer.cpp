#include "Garden/HelpEdenModalLayer.h"

#include "Core/SoundManager.h"
#include "actions/Actions.h"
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
    panel->runAction(pf::Eased::create(
        pf::MoveTo::create(0.3f, pf::Point(panel->position().x, visibleSize.height / 2 + 50)), pf::Ease::BackOut));
}

void HelpEdenModalLayer::onClickClose() {
    if (closing) return;
    closing = true;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    panel->stopAllActions();
    panel->runAction(pf::Sequence::create({
        pf::Eased::create(pf::MoveTo::create(0.3f, pf::Point(panel->position().x,
                                                             visibleSize.height / 2 + visibleSize.height)),
                          pf::Ease::BackIn),
        pf::Call::create([this]() { removeFromParent(true); }),
    }));
}
