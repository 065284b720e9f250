/*
 * Slides a loaded panel down into view and back up, with two flags keeping the order. closable
 * turns true when the slide in has ended, and closing is set by the first hide, after which show
 * and hide do nothing. init must have succeeded before either is called, since both use the panel
 * directly.
 */
#include "Garden/HelpEdenModalLayer.h"

#include "Core/SoundManager.h"
#include "actions/Actions.h"
#include "scenefile/SceneLoader.h"
#include "ui/Widget.h"

HelpEdenModalLayer::~HelpEdenModalLayer() = default;

bool HelpEdenModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
    panel = pf::SceneLoader::load("nodes/HelpEdenNode.csb");
    if (panel == nullptr) return false;
    panel->setName("panel");
    panel->setCascadeOpacityEnabled(true);
    // With a visible height of 1000 the panel waits at y 1500, and show brings it to 550.
    panel->setPosition(visibleSize.width / 2, visibleSize.height * 1.5f);
    addChild(panel);
    return true;
}

void HelpEdenModalLayer::show() {
    if (closing) return;
    panel->runAction(pf::Sequence::create({
        pf::Eased::create(pf::MoveTo::create(0.3f, pf::Point(panel->position().x, visibleSize.height / 2 + 50)),
                          pf::Ease::BackOut),
        pf::Call::create([this]() {
            closable = true;
            if (auto* close = dynamic_cast<pf::ui::Widget*>(panel->childByName("btn_close"))) {
                close->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent e) {
                    if (e != pf::ui::TouchEvent::Ended || !closable) return;
                    SoundManager::getInstance()->playSoundEffect("click.mp3");
                    hide();
                });
            }
        }),
    }));
}

void HelpEdenModalLayer::hide() {
    if (closing) return;
    closing = true;
    closable = false;
    // Also cancels a drop-in under way with its final call, which would set closable again during
    // the exit.
    panel->stopAllActions();
    panel->runAction(pf::Sequence::create({
        pf::Eased::create(pf::MoveTo::create(0.3f, pf::Point(panel->position().x, visibleSize.height * 1.5f)),
                          pf::Ease::BackIn),
        pf::Call::create([this]() { removeFromParent(true); }),
    }));
}
