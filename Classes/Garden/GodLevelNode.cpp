/*
 * Shows the god level as a number with a bar, or as the "max" mark on the last level. onEnter
 * subscribes to the level's change event, hooks up the button and draws once; from then on each
 * event redraws from the user data and the level table, until onExit drops the subscription.
 */
#include "Garden/GodLevelNode.h"

#include <algorithm>

#include "Framework/NodeText.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "ui/LoadingBar.h"
#include "ui/Widget.h"

// A level that starts at 20 with the next at 30 has a span of 10: a total of 25 gives 50, while a
// total of 18 gives -20 and is clamped to 0.
float GodLevelNode::barPercent(int total, int levelStart, int nextLevelAt) {
    const float span = static_cast<float>(nextLevelAt - levelStart);
    // A level that begins where the next one does is full; a saved level above what the total
    // gives (after a table change) shows an empty bar, never a negative one.
    if (!(span > 0.f)) return 100.f;
    const float percent = static_cast<float>(total - levelStart) / span * 100.f;
    return std::clamp(percent, 0.f, 100.f);
}

void GodLevelNode::onEnter() {
    pf::Node::onEnter();
    // The id is also the flag: onExit sets it back to 0, so every new entry subscribes again but
    // never twice.
    if (levelListener == 0)
        levelListener = pf::Stage::instance().events().on(
            UserDataNotification::DidChangeGodLevel, [this]() { redrawLevel(); }, this);
    if (auto* button = dynamic_cast<pf::ui::Widget*>(childByName("btn_god"))) {
        button->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent e) {
            if (e == pf::ui::TouchEvent::Ended && onClickGod) onClickGod();
        });
    }
    redrawLevel();
}

void GodLevelNode::onExit() {
    if (levelListener != 0) pf::Stage::instance().events().off(levelListener);
    levelListener = 0;
    pf::Node::onExit();
}

void GodLevelNode::redrawLevel() {
    UserDataManager* user = UserDataManager::getInstance();
    const GodLevelData row = GodLevelDataManager::getInstance()->getData(user->getGodLevel());
    pf::Node* text = childByName("text");
    pf::Node* max = childByName("max");
    auto* bar = dynamic_cast<pf::ui::LoadingBar*>(childByName("loading_bar"));
    const bool last = row.isMax();
    if (text != nullptr) {
        text->setVisible(!last);
        if (!last) setNodeText(text, std::to_string(user->getGodLevel()));
    }
    if (max != nullptr) max->setVisible(last);
    if (bar != nullptr)
        bar->setPercent(
            last ? 0.f : barPercent(user->getTotalCharaLevelUp(), row.levelupCharaLevel, row.requireLevelupCharaLevel));
}
