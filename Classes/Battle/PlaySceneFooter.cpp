// The battle's bottom area: the footer's two panels (attack level-up and deck) opened over the
// dimmed field and closed again, the footer badges with the timers that raise them later, the
// level-up balloon, and the battle's answers to the deck bar.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Battle/DeckLayer.h"
#include "Battle/PlayScene.h"
#include "Battle/PlaySceneMotion.h"
#include "Core/Const.h"
#include "Core/ConstEnum.h"
#include "Core/SoundManager.h"
#include "Framework/FooterNode.h"
#include "Framework/SimpleModalLayer.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/CharaLevelDataManager.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "Manager/UserDataNotification.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "scene/ColorLayer.h"
#include "scene/Sprite.h"

namespace {
using play_motion::slideTo;

constexpr int kZDialog = 5;
// The deck lesson spans two routes. At 13 openPanel shows the deck without its close button and
// onChangeDeckChara_DeckLayerDelegate advances the tutorial; at 14 onClickClose advances it again
// once the panel has slid away.
constexpr int kRouteChangeDeck = 13;
constexpr int kRouteAfterChangeDeck = 14;
constexpr TutorialManager::Extra kExtraAttackLevelup = 2;
constexpr TutorialManager::Extra kExtraRoulette = 5;
constexpr TutorialManager::Extra kExtraSuicide = 9;
constexpr float kPanelY = -60.f;

}  // namespace

// The balloon overshoots to x 100 and settles back at 90. slideTo ignores a missing balloon and
// drops a slide still running, so a show may interrupt a hide.
void PlayScene::showFukidashiLevelup() {
    slideTo(childByName("fukidashi_levelup"), {{100.f, 0.2f}, {90.f, 0.05f}});
}

// Both footer buttons end here. The field is dimmed and the footer hidden at once, but the status
// changes and the character list appears only when the deck layer has finished its 0.2 second
// slide; until then onClickClose still sees the old status.
void PlayScene::openPanel(bool levelUp) {
    if (childByName("tutorial_arrow") != nullptr) removeChildByName("tutorial_arrow", true);
    hideBlackClipping();
    if (pf::Node* dim = childByName("bg_deck_layer")) {
        // Emptying the node first keeps a second opening from stacking another translucent layer
        // and darkening the field further.
        dim->removeChildren();
        const pf::Size visible = pf::Stage::instance().visibleSize();
        pf::ColorLayer* layer = pf::ColorLayer::create(pf::Rgba(0, 0, 0, 200), visible.width, visible.height);
        if (layer != nullptr) {
            // The visible origin is converted into the dim node's own space, so the layer starts
            // at the visible corner wherever that node sits.
            layer->setPosition(dim->toNodeSpace(pf::Stage::instance().visibleOrigin()));
            dim->addChild(layer);
        }
    }
    if (footerNode != nullptr) footerNode->setVisible(false);
    if (deckLayer == nullptr) return;
    // Dropping the running slide also drops its callback, so an opening that interrupts a closing
    // is not followed by a late return to kStatusPlay.
    deckLayer->stopAllActions();
    deckLayer->runAction(pf::Sequence::create({
        pf::MoveTo::create(0.2f, pf::Point(deckLayerPosition.x, kPanelY)),
        pf::Call::create([this, levelUp] {
            TutorialManager* tutorial = TutorialManager::getInstance();
            // The switch is offered from the moment this extra tutorial is running, and stays once
            // it is done; sorting waits for the end of the main tutorial route. Both lessons below
            // pass false for the two, whatever these say.
            const bool withSwitch =
                tutorial->doingExtraStatus(kExtraSuicide) || tutorial->doneExtraStatus(kExtraSuicide);
            const bool withSort = tutorial->currentRoute() >= TutorialManager::RouteEnd;
            if (levelUp) {
                setStatus(kStatusAttackLevelup);
                if (tutorial->doingExtraStatus(kExtraAttackLevelup)) {
                    deckLayer->showLevelUpCharaSelectNode(false, false);
                    if (btnClose != nullptr) btnClose->setVisible(false);
                    showAttackLevelup1_Tutorial();
                } else {
                    deckLayer->showLevelUpCharaSelectNode(withSwitch, withSort);
                }
            } else {
                setStatus(kStatusDeck);
                if (currentTutorialRoute == kRouteChangeDeck) {
                    deckLayer->showDeckCharaSelectNode(false, false);
                    if (btnClose != nullptr) btnClose->setVisible(false);
                    showChangeDeck_Tutorial();
                } else {
                    deckLayer->showDeckCharaSelectNode(withSwitch, withSort);
                }
            }
        }),
    }));
}

void PlayScene::onLeft_FooterNodeDelegate() {
    openPanel(true);
}

void PlayScene::onRight_FooterNodeDelegate() {
    openPanel(false);
}

// Closing mirrors openPanel: list, dimming and button go at once, while kStatusPlay returns only
// after the slide. The click sounds even when the status check then ignores the tap.
void PlayScene::onClickClose(pf::Node*) {
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    if (status != kStatusAttackLevelup && status != kStatusDeck) return;
    if (childByName("tutorial_arrow") != nullptr) removeChildByName("tutorial_arrow", true);
    if (deckLayer != nullptr) deckLayer->hideCharaSelectNode();
    if (pf::Node* dim = childByName("bg_deck_layer")) dim->removeChildren();
    if (btnClose != nullptr) btnClose->setVisible(false);
    if (deckLayer == nullptr) {
        setStatus(kStatusPlay);
        return;
    }
    // A second tap during the slide starts it again from where the layer is and discards the first
    // callback, so the tutorial step below advances once per closing.
    deckLayer->stopAllActions();
    deckLayer->runAction(pf::Sequence::create({
        pf::MoveTo::create(0.2f, deckLayerPosition),
        pf::Call::create([this] {
            setStatus(kStatusPlay);
            if (currentTutorialRoute == kRouteAfterChangeDeck) nextTutorial();
        }),
    }));
}

// Raises the badges that are due now, then sets one-shot timers for those due later. The rest
// times read here share one convention: -1 raises the centre badge immediately, 0 adds no wait,
// and a positive value is the seconds to wait.
void PlayScene::setupBatch() {
    pf::Events& events = pf::Stage::instance().events();
    events.on(
        UserDataNotification::DidChangeHasCoin,
        [this] {
            showBatchFooterLeftIfNeed();
            showBatchFooterCenterIfNeed();
        },
        this);
    events.on(
        UserDataNotification::DidChangeHasDiamond, [this] { showBatchFooterCenterIfNeed(); }, this);
    events.on(
        MissionNotification::DidChangeComplate, [this] { showBatchFooterCenterIfNeed(); }, this);
    // These run before the rest times are looked at because the centre check may hide its badge; a
    // centre() call further down must have the last word.
    showBatchFooterCenterIfNeed();
    showBatchFooterLeftIfNeed();

    TutorialManager* tutorial = TutorialManager::getInstance();
    // The roulette timer is set before the centre badge's early returns, which would otherwise
    // skip it.
    const int roulette = EdenSceneDataManager::getInstance()->getRestPlayRouletteTime();
    if (tutorial->doneExtraStatus(kExtraRoulette) && roulette > 0)
        scheduleOnce([this](float dt) { showRouletteTimer(dt); }, static_cast<float>(roulette), "showRouletteTimer");

    auto centre = [this] {
        if (footerNode != nullptr) footerNode->showBatchCenter(true);
    };
    // One timer serves the centre badge, so only the shortest positive wait is kept. With farm
    // 300, fridge 0 and a level-up at 120, lower() goes from 300 to 120 and the badge rises after
    // 120 seconds.
    int soonest = 0;  // 0: none
    auto lower = [&soonest](int seconds) {
        if (seconds > 0 && (soonest == 0 || seconds < soonest)) soonest = seconds;
    };
    UserDataManager* user = UserDataManager::getInstance();
    const int trainer = user->getRestSecondComplateConstructionTrainer();
    const int farm = user->getRestSecondComplateConstructionFarm();
    const int fridge = user->getRestSecondComplateConstructionFridge();
    for (const int rest : {trainer, farm, fridge}) {
        if (rest == -1) {
            centre();
            // With the badge already up there is nothing left to wait for, so no centre timer is
            // set.
            return;
        }
        lower(rest);
    }
    // Character level-ups count only while the trainer's own rest time is 0. Their shortest wait
    // is kept twice: in soonest for the badge and in levelUp for the balloon, which has its own
    // timer.
    if (trainer == 0) {
        int levelUp = 0;
        bool done = false;
        for (const int rest : LevelUpDataManager::getRestSecondCharaLevelUpForBatch()) {
            if (rest == -1) {
                centre();
                done = true;
                break;
            }
            lower(rest);
            if (rest > 0 && (levelUp == 0 || rest < levelUp)) levelUp = rest;
        }
        if (levelUp > 0)
            scheduleOnce([this](float dt) { showFukidashiLevelupTimer(dt); }, static_cast<float>(levelUp),
                         "showFukidashiLevelupTimer");
        if (done) return;
    }
    // Apples matter only while the farm's rest time is 0 and the fridge still has room; at or
    // above its storage the tree's time is not asked for.
    if (farm == 0 &&
        user->getHasApple() < FridgeLevelDataManager::getInstance()->getData(user->getFridgeLevel()).storage) {
        const int full = TreeDataManager::getRestSecondAppleStepMax();
        if (full == 0) {
            centre();
            return;
        }
        lower(full);
    }
    if (soonest > 0)
        scheduleOnce([this](float dt) { batchCenterTimer(dt); }, static_cast<float>(soonest), "batchCenterTimer");
}

void PlayScene::batchCenterTimer(float) {
    if (footerNode != nullptr) footerNode->showBatchCenter(true);
}

void PlayScene::showRouletteTimer(float) {
    showInfomation("ルーレットが回せるようになりましたぁ！", {});
}

void PlayScene::showFukidashiLevelupTimer(float) {
    showFukidashiLevelup();
}

// Empty slots never count: the empty record's price of 0 would raise the badge for good.
void PlayScene::showBatchFooterLeftIfNeed() {
    if (footerNode == nullptr) return;
    UserDataManager* user = UserDataManager::getInstance();
    for (const pf::Value& entry : user->getDeck()) {
        const int id = entry.toInt();
        if (id == Const::NULL_CHARA_ID) continue;
        const CharaData record = user->getCharaData(id);
        if (record.isNull()) continue;
        const auto grade = static_cast<ConstEnum::CharaGrade>(record.grade);
        const AttackLevelData row = AttackLevelDataManager::getInstance()->getData(record.attackLevel, grade);
        if (!row.isNull() && !row.isMax(static_cast<ConstEnum::CharaType>(record.charaType)) &&
            row.getRequireLevelupCoin(grade) <= user->getHasCoin()) {
            footerNode->showBatchLeft(false);
            return;
        }
    }
    footerNode->hideBatchLeft();
}

// Cheapest question first: a completed mission settles it, then a free level-up place is required,
// and only then are the owned characters searched. The badge is hidden only when the whole search
// finds nothing.
void PlayScene::showBatchFooterCenterIfNeed() {
    if (footerNode == nullptr) return;
    for (const MissionTableData& mission : MissionTableDataManager::getInstance()->getDatas()) {
        if (mission.isComplate()) {
            footerNode->showBatchCenter(true);
            return;
        }
    }
    bool freeMachine = false;
    for (int i = 0; i < LevelUpDataConst::MaxCount; ++i)
        freeMachine = freeMachine || LevelUpDataManager::canSetChara(i);
    if (freeMachine) {
        UserDataManager* user = UserDataManager::getInstance();
        // The trainer's level caps the characters: with a cap of 10, one at level 10 is passed
        // over however many apples and diamonds the player has.
        const int maxLevel = TrainerLevelDataManager::getInstance()->getData(user->getTrainerLevel()).maxCharaLevel;
        for (int grade = 7; grade >= 1; --grade) {
            for (const pf::Value& v : user->getHasCharaIdsFromGrade(static_cast<ConstEnum::CharaGrade>(grade))) {
                const CharaData record = user->getCharaData(v.toInt());
                if (record.doingLevelUp || record.charaLevel >= maxLevel) continue;
                const CharaLevelData row = CharaLevelDataManager::getInstance()->getData(record.charaLevel);
                // A next row whose level reads 0 marks the end of the table, so a character on the
                // last row never raises the badge.
                const bool last = CharaLevelDataManager::getInstance()->getData(record.charaLevel + 1).level == 0;
                if (!last && user->getHasApple() >= row.requireLevelupApple &&
                    user->getHasDiamond() >= row.requireLevelupDiamond) {
                    footerNode->showBatchCenter(true);
                    return;
                }
            }
        }
    }
    footerNode->hideBatchCenter();
}

// Outside the deck lesson a change needs no answer here. Within it, the close button that
// openPanel hid must come back, since closing the panel is the next step.
void PlayScene::onChangeDeckChara_DeckLayerDelegate() {
    if (currentTutorialRoute != kRouteChangeDeck) return;
    nextTutorial();
    if (childByName("tutorial_arrow") != nullptr) removeChildByName("tutorial_arrow", true);
    // The status is not kStatusPlay while the deck is open, so this shows the close button the
    // arrow is about to point at.
    redrawFooterObject();
    if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(1))) {
        if (btnClose != nullptr) arrow->setPosition(btnClose->position() + pf::Point(0.f, 90.f));
        arrow->setName("tutorial_arrow");
        // The arrow is added only if it has no parent yet; a node must not be added to two
        // parents. Its name lets openPanel and onClickClose find and remove it.
        if (arrow->parent() == nullptr) addChild(arrow, kZDialog);
    }
}

void PlayScene::onAttackLevelUp_DeckLayerDelegate(bool) {
    if (TutorialManager::getInstance()->doingExtraStatus(kExtraAttackLevelup)) showAttackLevelup2_Tutorial();
}

void PlayScene::onTapSecret_DeckLayerDelegate() {
    SoundManager::getInstance()->playSoundEffect("god.mp3");
    char text[160];
    // snprintf stops at the buffer's size, so a long code is cut instead of running past the end.
    std::snprintf(text, sizeof text, "秘密のコードを与えましょう\n\n「%s」",
                  UserDataManager::getInstance()->getSecretCode().c_str());
    if (SimpleModalLayer* dialog = SimpleModalLayer::create(text)) {
        addChild(dialog, kZDialog);
        dialog->show();
    }
}
