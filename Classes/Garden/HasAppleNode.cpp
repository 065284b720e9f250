/*
 * Writes the apples held and the storehouse capacity as whole numbers into two text children.
 * onEnter ties each to its own change event but draws nothing itself, so the first figures come
 * from an event or from a caller of the update or draw methods.
 */
#include "Garden/HasAppleNode.h"

#include <cmath>
#include <limits>

#include "Core/UtilNumber.h"
#include "Framework/NodeText.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"

namespace {

// The negated test sends NaN to 0 along with zero and negatives. The upper limit is checked before
// the cast, since converting a float beyond the int range is undefined; 1234.9 becomes 1234.
int wholeNumber(float value) {
    if (!(value > 0)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace

void HasAppleNode::onEnter() {
    pf::Node::onEnter();
    if (pf::Node* text = childByName("current_text")) currentTextScale = text->scale();
    // Bound to the node, so a second entry (back from a pushed screen) must not add them again.
    if (listening) return;
    listening = true;
    pf::Events& events = pf::Stage::instance().events();
    events.on(
        UserDataNotification::DidChangeHasApple, [this]() { updateCurrent(); }, this);
    events.on(
        UserDataNotification::DidChangeFridgeLevel, [this]() { updateMax(); }, this);
}

void HasAppleNode::updateCurrent() {
    drawCurrent(static_cast<float>(UserDataManager::getInstance()->getHasApple()));
}

void HasAppleNode::updateMax() {
    const int level = UserDataManager::getInstance()->getFridgeLevel();
    drawMax(static_cast<float>(FridgeLevelDataManager::getInstance()->getData(level).storage));
}

void HasAppleNode::drawCurrent(float apples) {
    setNodeText(childByName("current_text"), UtilNumber::stringWithDigit(wholeNumber(apples)));
}

void HasAppleNode::drawMax(float capacity) {
    setNodeText(childByName("max_text"), "MAX " + UtilNumber::stringWithDigit(wholeNumber(capacity)));
}

void HasAppleNode::doAddAnimation() {
    auto bounce = [](pf::Node* node, float target) {
        if (node == nullptr) return;
        // A harvest that arrives during a bounce replaces it, so two scalings never fight over one
        // node. Two rounds of 0.1 s up and 0.1 s down last 0.4 s.
        node->stopActionByTag(kBounceTag);
        pf::Action* a = pf::Repeat::create(
            pf::Sequence::create({pf::ScaleTo::create(0.1f, 1.5f), pf::ScaleTo::create(0.1f, target)}), 2);
        a->setTag(kBounceTag);
        node->runAction(a);
    };
    bounce(childByName("apple"), 1.0f);
    bounce(childByName("current_text"), currentTextScale);
}
