/*
 * Builds and animates one life on the field. buildPictures() makes the body and shadow for both
 * init() and changeBody(), and the other methods treat the two sprites as a pair, keeping opacity,
 * place and scale alike. The chain weight and attack-up icon are children found again by tag, so
 * no pointers to them are kept. The two countdowns are set up in init() and move by one with each
 * call that asks about them.
 */
#include "Battle/CharaNode.h"

#include <cstdio>

#include "Core/Const.h"
#include "Core/UtilColor.h"
#include "Core/UtilNumber.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/SuicideTableDataManager.h"
#include "actions/Actions.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

CharaNode* CharaNode::create(int charaId, ConstEnum::CharaGrade grade, ConstEnum::Attribute attribute) {
    return pf::createObject<CharaNode>(charaId, grade, attribute);
}

bool CharaNode::init(int id, ConstEnum::CharaGrade grade, ConstEnum::Attribute attr) {
    charaId = id;
    charaGrade = grade;
    attribute = attr;
    if (!pf::Node::init()) return false;
    if (!buildPictures(id)) return false;
    // Bottom centre: the node's position is the point where the life stands.
    setAnchor(pf::Point(0.5f, 0.f));

    // Each life draws its own interval, so lives placed together do not all act on the same frame.
    actionTurnFrames = UtilNumber::getRandomInteger(70, 200);
    actionTurnCount = actionTurnFrames;

    const CharaTableData record = CharaTableDataManager::getInstance()->getData(id);
    suicideFrames = SuicideTableDataManager::getInstance()->getData(record.suicideType).frame;
    suicideCount = suicideFrames;

    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// Both pictures are made before either is added, so a missing one leaves the node as it was.
bool CharaNode::buildPictures(int id) {
    char path[64];
    std::snprintf(path, sizeof(path), "images/chara/%d/body.png", id);
    pf::Sprite* body = pf::Sprite::create(path);
    std::snprintf(path, sizeof(path), "images/chara/%d/shadow.png", id);
    pf::Sprite* shadow = pf::Sprite::create(path);
    if (body == nullptr || shadow == nullptr) return false;

    // Null on the first build from init(); on a change of body these are the old pictures.
    if (bodySprite != nullptr) bodySprite->removeFromParent();
    if (shadowSprite != nullptr) shadowSprite->removeFromParent();
    bodySprite = body;
    shadowSprite = shadow;

    const pf::Size own = body->contentSize();
    // The node takes the scaled size, since the positions of its children are worked out from it:
    // a picture of 200 by 400 gives a node of 70 by 140.
    setContentSize(pf::Size(own.width * kBodyScale, own.height * kBodyScale));
    body->setScale(kBodyScale);
    body->setPosition(pf::Point(contentSize().width / 2, contentSize().height / 2));
    shadow->setScale(kBodyScale);
    shadow->setPosition(body->position());
    // Goes in before the body, so that the body is drawn over it.
    addChild(shadow);
    addChild(body);
    return true;
}

void CharaNode::select(float weight) {
    selected = true;
    bodySprite->setOpacity(100);
    shadowSprite->setOpacity(bodySprite->opacity());
    // Ends a pulse still running from an earlier select(), so the new one starts from the normal
    // scale and place.
    resetBodyAnimation();
    for (pf::Sprite* s : {bodySprite, shadowSprite}) {
        // A short pulse from 0.35 up to 0.56 and back, 0.1 seconds in all.
        s->runAction(pf::Sequence::create({pf::ScaleTo::create(0.05f, 0.56f), pf::ScaleTo::create(0.05f, kBodyScale)}));
    }
    drawChainWeight(weight);
}

void CharaNode::deselect() {
    selected = false;
    bodySprite->setOpacity(255);
    shadowSprite->setOpacity(bodySprite->opacity());
    removeChainWeight();
}

void CharaNode::drawChainWeight(float weight) {
    removeChainWeight();
    // A weight of 1 or less shows no label, though an old one is already gone by now; 1.5 is drawn
    // as "×1.5".
    if (weight <= 1.0f) return;
    char text[32];
    std::snprintf(text, sizeof(text), "×%.1f", weight);
    pf::Label* label = pf::Label::create(text, Const::FONT_BOLD_NAME, 30, pf::Size(bodySprite->imageSize().width, 40),
                                         pf::HAlign::Center, pf::VAlign::Center);
    if (label == nullptr) return;
    label->setTextColor(UtilColor::getColorForHex(0xFFFFFF, 255));
    label->setOutline(UtilColor::getColorForHex(0x333333, 255), 5);
    label->setPosition(pf::Point(contentSize().width / 2, contentSize().height / 2 - 20));
    label->setTag(kTagChainWeight);
    addChild(label);
}

void CharaNode::removeChainWeight() {
    removeChildWithTag(kTagChainWeight);
}

void CharaNode::resetBodyAnimation() {
    bodySprite->stopAllActions();
    bodySprite->setPosition(pf::Point(contentSize().width / 2, contentSize().height / 2));
    bodySprite->setScale(kBodyScale);
    shadowSprite->stopAllActions();
    shadowSprite->setPosition(bodySprite->position());
    shadowSprite->setScale(bodySprite->scale());
}

// The id, grade and attribute change only after the new pictures are in place, so look and kind
// stay in step. Both countdowns run on from where they were.
bool CharaNode::changeBody(int id, ConstEnum::CharaGrade grade, ConstEnum::Attribute attr) {
    if (!buildPictures(id)) return false;
    charaId = id;
    charaGrade = grade;
    attribute = attr;
    return true;
}

// With force an icon already there is replaced by a new one; without it that icon stays, so
// repeated calls never stack icons.
void CharaNode::showAttackUpIcon(bool force) {
    if (force) {
        hideAttackUpIcon();
    } else if (childByTag(kTagAttackUpIcon) != nullptr) {
        return;
    }
    pf::Sprite* icon = pf::Sprite::createFromFrame("play_icon_power.png");
    if (icon == nullptr) return;
    icon->setPosition(pf::Point(contentSize().width, contentSize().height - icon->contentSize().height));
    icon->setTag(kTagAttackUpIcon);
    addChild(icon, 1);
}

void CharaNode::hideAttackUpIcon() {
    removeChildWithTag(kTagAttackUpIcon);
}

// With an interval of 70 the first 69 calls return false. The 70th finds the count at 1, returns
// true and reloads it to 70.
bool CharaNode::canActionTurn() {
    const int c = actionTurnCount;
    actionTurnCount = c - 1;
    if (c == 1) {
        actionTurnCount = actionTurnFrames;
        return true;
    }
    return false;
}

// Counts first, then tests: from 3, two calls return false and the third true. The count is not
// reloaded, so later calls stay true.
bool CharaNode::needSuicide() {
    suicideCount -= 1;
    return suicideCount <= 0;
}
