/*
 * Builds a panel of explanation text and life list inside one container, so that a single scale
 * animation moves both. init leaves the panel at scale 0; nothing is visible of it until show() is
 * called. A tap on a row comes back through the delegate method, which passes the life's id on to
 * the stored function.
 */
#include "Garden/EdenCharaSelectModalLayer.h"

#include "Core/Const.h"
#include "Core/UtilColor.h"
#include "Garden/EdenCharaSelectNode.h"
#include "Manager/TutorialManager.h"
#include "ui/Text.h"

namespace {

std::string explanationText() {
    return Const::TRAINER +
           "で生命Lvをアップすると、\n攻撃力が大幅に上昇し、神Lvアップの経験値になります。\n\n"
           "ダメージ数＝攻撃力(攻撃力Lv) × 攻撃倍率(生命Lv)\n\n"
           "攻撃力100の生命が生命Lv1→Lv2となった場合\n"
           "攻撃倍率125%が攻撃力にかけられてダメージ数が125となります。";
}

}  // namespace

bool EdenCharaSelectModalLayer::init() {
    if (!BaseModalLayer::init()) return false;

    container = pf::Node::create();
    if (container == nullptr) return false;
    container->setCascadeOpacityEnabled(true);
    container->setContentSize(visibleSize);
    container->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    container->setScale(0.f);
    addChild(container);

    explanation = pf::ui::Text::create(explanationText(), Const::FONT_BOLD_NAME, 22);
    if (explanation != nullptr) {
        explanation->setOutline(UtilColor::getColorForHex(0x111111, 255), 3);
        explanation->setHAlign(pf::HAlign::Center);
        explanation->setAnchor(pf::Point(0.5f, 0.5f));
        explanation->setPosition(0, kExplanationY);
        container->addChild(explanation);
    }

    list = EdenCharaSelectNode::create();
    if (list != nullptr) {
        list->setPosition(0, kListY);
        list->setDelegate(this);
        // The sort button is offered only once the tutorial's route is past 15; at 15 or below the
        // list goes without it.
        list->setNeedBtnSort(TutorialManager::getInstance()->currentRoute() > 15);
        container->addChild(list);
    }
    return true;
}

void EdenCharaSelectModalLayer::show() {
    if (container != nullptr) showWithScale(container, {});
}

void EdenCharaSelectModalLayer::hide() {
    if (closing) return;
    // Set before the animation starts, so that rows tapped while the panel shrinks are already
    // refused. Without a container there is nothing to animate and the dialog is removed at once.
    closing = true;
    if (container != nullptr) {
        hideWithScale(container, {});
    } else {
        removeFromParent(true);
    }
}

bool EdenCharaSelectModalLayer::onClickLevelUp_BaseCharaSelectNodeDelegate(BaseCharaSelectCellLayer* row) {
    // A list on its way out takes no more lives: the first tap already chose one.
    if (closing || row == nullptr) return false;
    // Choosing a life does not close the dialog here: hide() is left to the function that receives
    // the id.
    if (onSelectedCell) onSelectedCell(row->getCharaId());
    return false;
}
