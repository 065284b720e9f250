/*
 * Extends the simple dialog with a lowered panel, a picture added to that panel and an opening
 * sound.
 */
#include "Battle/LoseModalLayer.h"

#include "Core/SoundManager.h"
#include "scene/Sprite.h"

bool LoseModalLayer::init(std::string text) {
    if (!SimpleModalLayer::init(std::move(text))) return false;
    // Looked up only after the base init has succeeded, since the panel belongs to the dialog's
    // modal node.
    pf::Node* panel = getModalNode()->childByName("container");
    panel->setPosition(panel->position().x, panel->position().y - 100.f);
    pf::Sprite* lose = pf::Sprite::createFromFrame("play_lose.png");
    // A missing picture fails the whole init, not just the decoration.
    if (lose == nullptr) return false;
    lose->setPosition(panel->contentSize().width / 2,
                      panel->position().y + panel->contentSize().height + lose->contentSize().height + 130.f);
    panel->addChild(lose);
    return true;
}

void LoseModalLayer::show() {
    SoundManager::getInstance()->playSoundEffect("modal.mp3");
    SimpleModalLayer::show();
}
