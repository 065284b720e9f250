/*
 * Keeps a bar of currency counters in step with the player store and pulses them on request.
 * Entering the stage draws the current values at once and, the first time only, subscribes to
 * store notifications that call the same draw methods. Nodes are looked up by name on every draw,
 * and a missing one is passed over. Entry also records the scale of the coin and diamond texts,
 * which the pulse needs in order to end where it began.
 */
#include "Framework/HeaderLayer.h"

#include <functional>

#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "actions/CompositeActions.h"
#include "actions/IntervalActions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"

namespace {

// Checks all direct children before going deeper, so a match at this level wins over one inside an
// earlier sibling. Below that the search is depth first, and null means no match. The node itself
// is not tested and must not be null.
pf::Node* findBelow(pf::Node* node, const std::string& name) {
    for (pf::Node* child : node->children()) {
        if (child->name() == name) return child;
    }
    for (pf::Node* child : node->children()) {
        if (pf::Node* found = findBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

bool HeaderLayer::init() {
    if (!pf::Node::init()) return false;
    pf::TouchListener* listener = pf::TouchListener::create();
    if (listener == nullptr) return false;
    listener->setSwallowTouches(true);
    listener->onBegin = [this](pf::Touch* touch) {
        // The box is in the parent's space, so the screen point goes there first.
        pf::Point at = touch->location();
        if (parent() != nullptr) at = parent()->toNodeSpace(at);
        if (!boundingBox().contains(at)) return false;
        // Fires when the finger goes down, not when it lifts. With no callback set, the touch is
        // still answered with true.
        if (onTap) onTap();
        return true;
    };
    pf::Stage::instance().events().addListener(listener, this);
    return true;
}

void HeaderLayer::onEnter() {
    pf::Node::onEnter();
    UserDataManager* user = UserDataManager::getInstance();
    drawCoin(user->getHasCoin());
    drawDiamond(user->getHasDiamond());
    drawCrystal(user->getHasCrystal());
    // Resting scales for bounce(). A text scaled to 0.8 in the scene file would otherwise end its
    // pulse at the default 1. A missing text leaves the stored value as it was.
    if (pf::Node* text = part("coin_text")) coinTextScale = text->scale();
    if (pf::Node* text = part("diamond_text")) diamondTextScale = text->scale();
    drawMaxCoin(currentCap());

    // The listeners are bound to the header's lifetime and held back while it is off
    // screen; registering them again on every entry would redraw once per entry so far.
    if (listening) return;
    listening = true;
    pf::Events& events = pf::Stage::instance().events();
    events.on(
        UserDataNotification::DidChangeHasCoin, [this] { drawCoin(UserDataManager::getInstance()->getHasCoin()); },
        this);
    events.on(
        UserDataNotification::DidChangeHasDiamond,
        [this] { drawDiamond(UserDataManager::getInstance()->getHasDiamond()); }, this);
    events.on(
        UserDataNotification::DidChangeHasCrystal,
        [this] { drawCrystal(UserDataManager::getInstance()->getHasCrystal()); }, this);
    // A changed cap can flip the full mark while the coins stay the same: with 500 coins, a cap
    // going from 500 to 800 must hide it. So this redraws both the cap and the mark, using one
    // reading of the cap.
    events.on(
        UserDataNotification::DidChangeGodLevel,
        [this] {
            const int cap = currentCap();
            drawMaxCoin(cap);
            if (pf::Node* mark = part("coin_max"))
                mark->setVisible(UserDataManager::getInstance()->getHasCoin() >= cap);
        },
        this);
}

void HeaderLayer::onExit() {
    pf::Node::onExit();
}

pf::CallbackHandler::ClickFn HeaderLayer::onLocateClickCallback(const std::string& callbackName) {
    (void)callbackName;
    // An empty function for every name: no click callback is supplied from here.
    return {};
}

pf::Node* HeaderLayer::part(const std::string& name) const {
    if (pf::Node* direct = childByName(name)) return direct;
    return findBelow(const_cast<HeaderLayer*>(this), name);
}

int HeaderLayer::currentCap() const {
    // The store's own cap: the header shows the rule it keeps.
    return UserDataManager::getInstance()->getMaxCoin();
}

void HeaderLayer::drawCoin(int coins) {
    setNodeText(part("coin_text"), UtilNumber::stringWithDigit(coins));
    // Reaching the cap exactly counts as full: with a cap of 1000, 999 hides the mark and 1000
    // shows it.
    if (pf::Node* mark = part("coin_max")) mark->setVisible(coins >= currentCap());
}

void HeaderLayer::drawDiamond(int diamonds) {
    setNodeText(part("diamond_text"), UtilNumber::stringWithDigit(diamonds));
}

void HeaderLayer::drawCrystal(int crystals) {
    setNodeText(part("crystal_text"), UtilNumber::stringWithDigit(crystals));
}

void HeaderLayer::drawMaxCoin(int cap) {
    setNodeText(part("max_coin_text"), "MAX " + UtilNumber::stringWithDigit(cap));
}

// Pulses icon and count twice, four steps of 0.1 s each. The peak of 1.5 is an absolute scale, so
// a count resting at 0.8 runs 1.5, 0.8, 1.5, 0.8. The icon always settles at 1. If one node is
// missing, the other still pulses.
void HeaderLayer::bounce(const std::string& icon, const std::string& count, float countScale) {
    const std::pair<pf::Node*, float> targets[] = {{part(icon), 1.f}, {part(count), countScale}};
    for (const auto& [node, target] : targets) {
        if (node == nullptr) continue;
        // Ends a pulse still running from an earlier call, as two would pull the scale in
        // different directions. The end scale is absolute, so restarting halfway does not make the
        // node drift.
        node->stopActionByTag(kBounceTag);
        pf::Action* action = pf::Sequence::create({pf::ScaleTo::create(0.1f, 1.5f), pf::ScaleTo::create(0.1f, target),
                                                   pf::ScaleTo::create(0.1f, 1.5f), pf::ScaleTo::create(0.1f, target)});
        if (action == nullptr) continue;
        // The tag is what lets the next call find and stop this pulse.
        action->setTag(kBounceTag);
        node->runAction(action);
    }
}

void HeaderLayer::doAddCoinAnimation() {
    bounce("coin_node", "coin_text", coinTextScale);
}

void HeaderLayer::doAddDiamondAnimation() {
    bounce("diamond_node", "diamond_text", diamondTextScale);
}
