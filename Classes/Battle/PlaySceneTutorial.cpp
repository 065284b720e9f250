// The battle's share of the guided first hours: the route locks of the screen, the scripts the
// guide speaks at the battle's moments, and the rules tried as each new enemy comes out.
//
// A script is either the dimming guide overlay (tag 999, z-order 5) or the bare guide under a
// spotlight whose one hole has the shape of the control explained. Scripts that must not
// stack on another guide look for the tag-999 overlay first and, when one is up, do nothing:
// they come back at their next trigger.
#include <string>
#include <utility>
#include <vector>

#include "Battle/DeckLayer.h"
#include "Battle/EnemyTimeNode.h"
#include "Battle/PlayScene.h"
#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Framework/FooterNode.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "Story/TutorialFukidashiNode.h"
#include "actions/Actions.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/Widget.h"

namespace {
constexpr int kZGuide = 5;
// Arrows and the finger that are added straight to the screen share this name, so one
// removeChildByName call can take down whichever was left by an earlier script.
constexpr const char* kArrowName = "tutorial_arrow";

constexpr TutorialManager::Route kRouteFirstAttack = 4;
constexpr TutorialManager::Route kRouteToGarden = 7;
constexpr TutorialManager::Route kRouteShowDeck = 13;
constexpr TutorialManager::Route kRouteChangedDeck = 14;
constexpr TutorialManager::Route kRouteDeckDone = 15;

// Extra steps are tracked apart from the route, each by its own "doing" and "done" marks. A step
// of one script is marked done as it starts, while a step of several scripts is marked doing first
// and done by a later script.
constexpr TutorialManager::Extra kExtraAttackLevelup = 2;
constexpr TutorialManager::Extra kExtraSkill = 3;
constexpr TutorialManager::Extra kExtraBoost = 4;
constexpr TutorialManager::Extra kExtraRoulette = 5;
constexpr TutorialManager::Extra kExtraGodAbility = 6;
constexpr TutorialManager::Extra kExtraRareEnemy = 7;
constexpr TutorialManager::Extra kExtraFirstBossLoss = 8;
constexpr TutorialManager::Extra kExtraSuicide = 9;
constexpr TutorialManager::Extra kExtraBeforeTsumi = 12;
constexpr TutorialManager::Extra kExtraShortening = 13;

TutorialManager* guideState() {
    return TutorialManager::getInstance();
}

bool guideUp(pf::Node* screen) {
    return TutorialFukidashiOverlayLayer::isUpOn(screen);
}

pf::Point worldPosition(pf::Node* node) {
    // A missing node gives a default point, so scripts can ask for a button's place without
    // checking it first. A node's position is relative to its parent, so the parent does the
    // conversion; a node without a parent is taken as already being in screen space.
    if (node == nullptr) return pf::Point();
    pf::Node* parent = node->parent();
    return parent != nullptr ? parent->toWorldSpace(node->position()) : node->position();
}

void setButtonEnabled(pf::Node* node, bool enabled) {
    // The cast gives null for a missing node as well as for one that is not a widget, so callers
    // can pass the result of childByName directly.
    if (auto* widget = dynamic_cast<pf::ui::Widget*>(node)) widget->setEnabled(enabled);
}

TutorialFukidashiOverlayLayer* addOverlay(pf::Node* screen, std::vector<std::string> lines,
                                          std::function<void()> then = {}) {
    // The overlay is added but not yet shown: the caller still has to call show() or hand it to
    // showOverlayAfter, and has to expect null.
    return TutorialFukidashiOverlayLayer::addTo(screen, std::move(lines), std::move(then));
}

// Added at once (it takes the touches already); shown after the delay, run on the screen.
void showOverlayAfter(pf::Node* screen, TutorialFukidashiOverlayLayer* overlay, float delay,
                      std::function<void()> justBefore = {}) {
    if (overlay == nullptr) return;
    // The action holds the overlay as a plain pointer, so the overlay has to stay on the screen
    // until the delay has passed.
    screen->runAction(pf::Sequence::create({
        pf::Delay::create(delay),
        pf::Call::create([overlay, justBefore = std::move(justBefore)] {
            // Runs in the same call as show(), so something like a bonus window stays visible
            // through the delay and gives way just as the guide appears.
            if (justBefore) justBefore();
            overlay->show();
        }),
    }));
}
}  // namespace

// ---- route and locks ----

void PlayScene::changeCurrentTutorial(int route) {
    // The locks are worked out afresh from the route and the extra steps on each call. A button
    // opened by hand, such as btn_left in showAttackLevelup0_Tutorial, is therefore locked again
    // if this runs before its step is marked done.
    currentTutorialRoute = route;
    isInTutorial = route < TutorialManager::RouteEnd;
    TutorialManager* state = guideState();
    const bool boost = state->doneExtraStatus(kExtraBoost);
    setButtonEnabled(btnBoost, boost);
    // A locked boost button must not go on with an animation that was started on it earlier.
    if (!boost && btnBoost != nullptr) btnBoost->stopAllActions();
    if (footerNode != nullptr) {
        // The thresholds match the scripts that point at the buttons: the centre one opens at
        // route 7, where the garden guide points to it, and the right one at route 13, where the
        // deck guide does. At route 8, for example, the centre is open and the right still locked.
        setButtonEnabled(footerNode->childByName("btn_center"), route > 6);
        setButtonEnabled(footerNode->childByName("btn_left"), state->doneExtraStatus(kExtraAttackLevelup));
        setButtonEnabled(footerNode->childByName("btn_right"), route > 12);
    }
}

void PlayScene::nextTutorial() {
    // The order matters: the manager moves on first, then the screen copies the new route and sets
    // the locks, and only then is the script chosen, because needShowTutorial reads the copy.
    guideState()->nextRoute();
    changeCurrentTutorial(guideState()->currentRoute());
    needShowTutorial();
}

void PlayScene::needShowTutorial() {
    // Only routes 7, 13 and 15 speak as soon as they are reached. The others, 14 among them,
    // change the locks but start no script from here.
    switch (currentTutorialRoute) {
        case kRouteToGarden:
            showEdenGuidance_Tutorial();
            break;
        case kRouteShowDeck:
            showShowDeck_Tutorial();
            break;
        case kRouteDeckDone:
            showDidDeck_Tutorial();
            break;
        default:
            break;
    }
}

bool PlayScene::checkNewEnemyTutorial(int count, int stage) {
    // The rules are tried in order and the first that answers ends the check, so one enemy starts
    // at most one script. True means that a rule with a script was reached, even if that script
    // then gave way to a guide already up. With the attack step done and the skill and suicide
    // steps open, enemy 45 reaches the skill rule, and the suicide rule waits for a later enemy.
    TutorialManager* state = guideState();
    // The step is due from the eighth enemy on, or at a lower count when it was begun earlier but
    // never finished, so a started step can be picked up again.
    if ((count > 7 || state->doingExtraStatus(kExtraAttackLevelup)) && !state->doneExtraStatus(kExtraAttackLevelup)) {
        // The flag keeps the script from starting again on this screen. Until the step is done,
        // the method also ends here with false for the enemies that follow, so the rules below are
        // not tried either.
        if (attackLevelupTutorialShown) return false;
        attackLevelupTutorialShown = true;
        showAttackLevelup0_Tutorial();
        return true;
    }
    // The skill step is marked done only in showSkill1_Tutorial. Until then, each enemy above 40
    // that gets this far stops here, which holds back the boost, suicide, roulette and other rules
    // below.
    if (count > 40 && !state->doneExtraStatus(kExtraSkill)) {
        showSkill0_Tutorial();
        return true;
    }
    // This rule has no script and does not return: it opens the button, marks the step and falls
    // through. Enemy 31 with both steps open thus unlocks the boost and starts the suicide script
    // in the same call.
    if (count > 20 && !state->doneExtraStatus(kExtraBoost)) {
        setButtonEnabled(btnBoost, true);
        state->setDoneExtraStatus(kExtraBoost);
    }
    if (count > 30 && !state->doneExtraStatus(kExtraSuicide)) {
        showSuicide_Tutorial();
        return true;
    }
    if (count > 60 && !state->doneExtraStatus(kExtraRoulette)) {
        showRoulette_Tutorial();
        return true;
    }
    if (count > 70 && !state->doneExtraStatus(kExtraGodAbility)) {
        showGodAbility_Tutorial();
        return true;
    }
    // An exact count rather than a threshold, because the script says that 50 enemies remain, and
    // that would be wrong for a later enemy.
    if (count == 251 && stage == 1 && !state->doneExtraStatus(kExtraBeforeTsumi)) {
        showBeforeTsumi_Tutorial();
        return true;
    }
    if (count == 1 && stage == 2 && !state->doneExtraStatus(kExtraShortening)) {
        showShorteningAddChara_Tutorial();
        return true;
    }
    return false;
}

// ---- the route's scripts ----

void PlayScene::showAttack_Tutorial() {
    // Checked before the route moves: if another guide is up, the route stays where it is and the
    // next trigger can try again.
    if (guideUp(this)) return;
    // The route and its button locks change before the first line is shown, not after the last one
    // is read.
    nextTutorial();
    if (auto* overlay =
            addOverlay(this, {
                                 "おや？さすが神様！\n早速敵に攻撃しましたね？",
                                 "フィールド上にたくさんいるのが生命ですぅ",
                                 "生命はタップしたり、なぞったりすると\n生命エネルギーとなって\n敵に飛んでいきますぅ",
                                 "敵を攻撃して\nいっぱい倒していきましょ～",
                             }))
        overlay->show();
}

void PlayScene::showBossBattle_Tutorial(const std::function<void()>& then) {
    TutorialFukidashiNode* guide = TutorialFukidashiNode::create({
        "おや？\nなんだか強そうな敵が出てきましたねぇ？",
        "どうやら時間制限があるようです～",
        "制限時間内に倒してしまいましょう！",
    });
    // The battle goes on through `then`, so it has to be called even when no guide can be made;
    // otherwise the caller would wait for an end that never comes.
    if (guide == nullptr) {
        if (then) then();
        return;
    }
    // Measured once and copied into the callback, so the arrow and the hole use the same point.
    const pf::Point gauge = worldPosition(enemyTimeNode);
    guide->setPosition(pf::Point(visibleSize.width / 2.f, 0.f));
    guide->setOnCallbackShowText([this, gauge](int index) {
        // The arrow is up from index 1, the line about the time limit, until index 2 removes it by
        // name. It sits 90 below the gauge.
        if (index == 1) {
            if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(0))) {
                arrow->setName(kArrowName);
                arrow->setPosition(pf::Point(gauge.x, gauge.y - 90.f));
                addChild(arrow, kZGuide);
            }
        } else if (index == 2) {
            removeChildByName(kArrowName);
        }
    });
    // When the guide ends, the darkening goes first, so `then` starts on an uncovered screen.
    guide->addBareTo(this, kZGuide, [this, then] {
        hideBlackClipping();
        if (then) then();
    });
    // Without this frame the screen is simply not darkened; the guide still speaks and still ends
    // with `then`.
    if (pf::Sprite* hole = pf::Sprite::createFromFrame("play_time_gauge_bg.png")) {
        hole->setPosition(gauge);
        showBlackClipping({hole}, {});
    }
}

void PlayScene::showBossBattleIrregularLose_Tutorial(const std::function<void()>& then) {
    TutorialFukidashiOverlayLayer* overlay = addOverlay(this, {
                                                                  "おや？負けてしまいましたかぁ？",
                                                                  "もう少しがんばってください～",
                                                              });
    if (overlay == nullptr) {
        if (then) then();
        return;
    }
    // The boss gets its time back as soon as the last line is read.
    overlay->setOnCallbackFinishText([then](TutorialFukidashiOverlayLayer* self) {
        if (then) then();
        // This callback replaces the usual end of the script, so it has to hide the overlay
        // itself. `then` has already run by now and does not wait for the hiding.
        self->hide(nullptr);
    });
    overlay->show();
}

void PlayScene::showEdenGuidance_Tutorial() {
    if (auto* overlay =
            addOverlay(this, {"戦いに慣れてきたみたいですね？", "次はエデンの園に行ってみましょ～"}, [this] {
                // Runs once the lines are read, so the footer is looked up at that moment and not
                // when the script starts. Without a footer the script ends with no spotlight.
                if (footerNode == nullptr) return;
                const pf::Point at = footerNode->getPosCenterBtn();
                showFrameSpotlightWithArrow("footer_btn_eden.png", at, 130.f);
            }))
        overlay->show();
}

void PlayScene::showShowDeck_Tutorial() {
    // Reached through needShowTutorial, after changeCurrentTutorial has set the locks for route
    // 13, so the right button is already enabled when the guide asks for a tap on it.
    if (auto* overlay = addOverlay(this,
                                   {
                                       "新しい生命をフィールドに出せるよう\nデッキにセットしましょう～",
                                       "右下のデッキ編成ボタンをタップですぅ",
                                   },
                                   [this] {
                                       if (footerNode == nullptr) return;
                                       const pf::Point at = footerNode->getPosRightBtn();
                                       showFrameSpotlightWithArrow("footer_btn_deck.png", at, 130.f);
                                   }))
        overlay->show();
}

void PlayScene::showChangeDeck_Tutorial() {
    if (auto* overlay = addOverlay(this,
                                   {
                                       "ここには所持しているキャラクターの\n一覧が表示されていますぅ",
                                       "ここからキャラクターを上にドラッグして\nデッキを入れ替えることができますよ",
                                   },
                                   [this] {
                                       // The drag from the list up to the deck, again and again.
                                       pf::Sprite* finger = pf::Sprite::create("images/tutorial/tutorial_finger.png");
                                       if (finger == nullptr) return;
                                       // The start lies 145 from the left edge and 60 below the
                                       // middle. On a screen 1136 high that is y = 508, and the
                                       // move of 250 ends at y = 758.
                                       const pf::Point start(145.f, visibleSize.height / 2.f - 60.f);
                                       // The finger takes the arrows' name, so the code that
                                       // clears an arrow by name clears the finger too.
                                       finger->setName(kArrowName);
                                       finger->setPosition(start);
                                       addChild(finger, kZGuide);
                                       // One round takes 1.5 s: a wait of 0.4, a move of 0.7 and
                                       // another wait of 0.4. The Place step puts the finger back
                                       // at its start; as MoveBy is relative, each round would
                                       // otherwise begin 250 higher than the last.
                                       finger->runAction(pf::RepeatForever::create(pf::Sequence::create({
                                           pf::Delay::create(0.4f),
                                           pf::MoveBy::create(0.7f, pf::Point(-20.f, 250.f)),
                                           pf::Delay::create(0.4f),
                                           pf::Place::create(start),
                                       })));
                                   }))
        overlay->show();
}

void PlayScene::showDidDeck_Tutorial() {
    if (auto* overlay = addOverlay(this,
                                   {
                                       "これで基本的なことは\nお伝えしたと思いますぅ",
                                       "いっしょに大罪を倒していきましょ～",
                                   },
                                   [this] {
                                       // The route moves on only after the farewell is read,
                                       // unlike showAttack_Tutorial, where it moves first.
                                       nextTutorial();
                                       // The help window is opened by the callback given to
                                       // checkLoginBonus, not directly after the call, so it is up
                                       // to that method when the window follows.
                                       checkLoginBonus([this] {
                                           SoundManager::getInstance()->playSoundEffect("modal.mp3");
                                           showHelpEdenModalLayer();
                                       });
                                   }))
        overlay->show();
}

// ---- extra steps ----

void PlayScene::showAttackLevelup0_Tutorial() {
    if (guideUp(this)) return;
    // Marked as doing only; showAttackLevelup2_Tutorial marks it done. The doing mark is what lets
    // checkNewEnemyTutorial start the step again at a count of 7 or less.
    guideState()->setDoingExtraStatus(kExtraAttackLevelup);
    if (auto* overlay =
            addOverlay(this, {Const::COIN + "が集まったみたいですねぇ", "生命の攻撃力を強くしましょう～"}, [this] {
                if (footerNode == nullptr) return;
                // changeCurrentTutorial keeps this button locked until the step is done, but the
                // step cannot be done without it, so it is opened by hand just before the
                // spotlight points to it.
                setButtonEnabled(footerNode->childByName("btn_left"), true);
                const pf::Point at = footerNode->getPosLeftBtn();
                showFrameSpotlightWithArrow("footer_btn_vivane.png", at, 130.f);
            }))
        overlay->show();
}

void PlayScene::showAttackLevelup1_Tutorial() {
    if (auto* overlay =
            addOverlay(this,
                       {
                           "ここには所持しているキャラクターの\n一覧が表示されていますぅ",
                           "キャラクターを選択して\nレベルアップしましょう～",
                       },
                       [this] {
                           if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(1))) {
                               arrow->setName(kArrowName);
                               // A fixed place, 130 from the right edge and 300 from the top, not
                               // tied to a particular node of the list.
                               arrow->setPosition(pf::Point(visibleSize.width - 130.f, visibleSize.height - 300.f));
                               addChild(arrow, kZGuide);
                           }
                       }))
        overlay->show();
}

void PlayScene::showAttackLevelup2_Tutorial() {
    // Takes down the arrow that showAttackLevelup1_Tutorial left on the list; the one pointing at
    // the close button later uses the same name.
    removeChildByName(kArrowName);
    guideState()->setDoneExtraStatus(kExtraAttackLevelup);
    if (auto* overlay =
            addOverlay(this, {"攻撃が強くなりましたねぇ", "これで敵も楽に倒せるようになりますよぉ"}, [this] {
                if (btnClose == nullptr) return;
                // The button is made visible only after the lines are read, and the arrow then
                // goes 90 above it. Arrows above their target use direction 1 and those below it
                // direction 0.
                btnClose->setVisible(true);
                const pf::Point at = worldPosition(btnClose);
                if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(1))) {
                    arrow->setName(kArrowName);
                    arrow->setPosition(pf::Point(at.x, at.y + 90.f));
                    addChild(arrow, kZGuide);
                }
            }))
        overlay->show();
}

void PlayScene::showSkill0_Tutorial() {
    if (guideUp(this)) return;
    // The step stays in the doing state until showSkill1_Tutorial ends it.
    guideState()->setDoingExtraStatus(kExtraSkill);
    UserDataManager* user = UserDataManager::getInstance();
    for (const pf::Value& slot : user->getDeck()) {
        const int id = slot.toInt();
        if (id == Const::NULL_CHARA_ID) continue;  // an empty slot has no charge to fill
        // The charge needed depends on the character's own skill level, so it is asked for each
        // slot: one at skill level 3 gets the amount for level 3. This happens before the lines
        // start, so the skills are already full when the player is asked to tap.
        user->setCharaSkillCharge(id, user->getNeedSkillCharge(id, user->getCharaData(id).skillLevel));
    }
    if (auto* overlay = addOverlay(
            this,
            {
                "そろそろスキルの使い方をお教えしますぅ",
                "生命を消した分だけチャージがたまります",
                "チャージがMAXになると\n使えるようになりますよ～",
                "今回は特別に今のデッキのキャラの\nスキルチャージをMAXにしてあげますねぇ",
                "タップしてみてください～",
            },
            [this] {
                // Only the deck balls can be touched until a skill is used.
                const std::vector<pf::Point> balls = deckBallPositions_Tutorial();
                std::vector<pf::Node*> holes;
                for (const pf::Point& at : balls) {
                    // The ball picture serves as the shape of the hole; a picture that fails to
                    // load leaves out that one hole.
                    if (pf::Sprite* hole = pf::Sprite::create("images/chara/0/ball.png")) {
                        hole->setPosition(at);
                        holes.push_back(hole);
                    }
                }
                showClipping(0.f, holes, [](pf::Node*, int) {});
                // The arrows and the hint are added to the spotlight and not to the screen, so
                // they go away together with it and need no shared name.
                pf::Node* spotlight = getCurrentBlackClipping();
                if (spotlight == nullptr) return;
                for (const pf::Point& at : balls) {
                    if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(1))) {
                        // Half size, because there is one arrow for each ball of the row and they
                        // stand side by side, 74 above the centres.
                        arrow->setScale(0.5f);
                        arrow->setPosition(pf::Point(at.x, at.y + 74.f));
                        spotlight->addChild(arrow);
                    }
                }
                pf::Label* hint = pf::Label::create("スキルは長押しすると確認できます", Const::FONT_BOLD_NAME, 38.f,
                                                    pf::Size(visibleSize.width - 40.f, 0.f), pf::HAlign::Center);
                if (hint == nullptr) return;
                hint->setOutline(pf::Rgba(0x11, 0x11, 0x11, 255), 3.f);
                hint->setTextColor(pf::Rgba(0xFF, 0x00, 0x00, 255));
                hint->setPosition(pf::Point(visibleSize.width / 2.f, visibleSize.height / 2.f - 130.f));
                spotlight->addChild(hint);
            }))
        overlay->show();
}

void PlayScene::showSkill1_Tutorial() {
    if (guideUp(this)) return;
    // Ends the step begun in showSkill0_Tutorial, after which checkNewEnemyTutorial can get past
    // its skill rule. If a guide is up, the method returns before this and the step stays open.
    guideState()->setDoneExtraStatus(kExtraSkill);
    showOverlayAfter(this,
                     addOverlay(this,
                                {
                                    "このようにスキルを使用して\n戦いを有利に進めましょ～",
                                    "あ、そういえばスキルには\n色々な種類があるようですねぇ",
                                    "レア度の低い生命でも強力なスキルを\n持っているかもしれませんよぉ",
                                }),
                     0.5f);
}

void PlayScene::showRoulette_Tutorial() {
    if (guideUp(this)) return;
    // A single script makes up the whole step, so it is marked done at once and not brought up by
    // later enemies.
    guideState()->setDoneExtraStatus(kExtraRoulette);
    showOverlayAfter(this, addOverlay(this, {"エデンの園にルーレット機能が\n解放されたようですよぉ！！"}), 0.5f);
}

void PlayScene::showGodAbility_Tutorial() {
    if (guideUp(this)) return;
    // Only the doing mark is set here. As long as the step is not marked done,
    // checkNewEnemyTutorial comes back to it for enemies above 70 and does not reach the rules
    // after it.
    guideState()->setDoingExtraStatus(kExtraGodAbility);
    TutorialFukidashiOverlayLayer* overlay =
        addOverlay(this,
                   {
                       "おや？\n" + Const::BRONZE_TICKET + "を手に入れたようですねぇ",
                       "これは神の能力をレベルアップするために\n使用できるんですよぉ",
                       "神の能力はエデンの園で確認できますよぉ",
                       "早速いってみましょ～",
                   },
                   [this] {
                       if (footerNode == nullptr) return;
                       const pf::Point at = footerNode->getPosCenterBtn();
                       showFrameSpotlightWithArrow("footer_btn_eden.png", at, 130.f);
                   });
    // The longer delay leaves the bonus window on the screen for 1.5 s; it is removed just before
    // the guide appears, so the two do not overlap.
    showOverlayAfter(this, overlay, 1.5f, [this] { removeChildByName("bonus_modal"); });
}

void PlayScene::showRareEnemy_Tutorial(const std::function<void()>& then) {
    // Another guide is up: the rare enemy still gets its countdown, the lines wait for the
    // next rare enemy.
    if (guideUp(this)) {
        if (then) then();
        return;
    }
    // Set only past the check above, so an enemy met while another guide was up does not use up
    // the explanation.
    guideState()->setDoneExtraStatus(kExtraRareEnemy);
    TutorialFukidashiOverlayLayer* overlay =
        addOverlay(this,
                   {
                       "おや？\n普段の敵とは様子がちがいますねぇ？",
                       "実はこの敵を倒すと\n" + Const::DIAMOND + "が大量に手に入るんですよぉ～",
                       "たまにしか出てこないのでラッキーですねぇ",
                       "頑張って時間内で倒しちゃいましょ～",
                   },
                   then);
    // `then` was copied into the call above, so it can still be used here. It is called on each
    // way out: with another guide up, without an overlay, or after the last line.
    if (overlay == nullptr) {
        if (then) then();
        return;
    }
    showOverlayAfter(this, overlay, 0.5f);
}

void PlayScene::showBossBattleLose_Tutorial() {
    guideState()->setDoneExtraStatus(kExtraFirstBossLoss);
    TutorialFukidashiNode* guide = TutorialFukidashiNode::create({
        "あらら・・・負けてしまいましたねぇ",
        "でもこちらのボタンから再戦できますよ～",
        "強くなったらまたチャレンジしてくださいねぇ",
    });
    if (guide == nullptr) return;
    const pf::Point button = worldPosition(btnBoss);
    guide->setPosition(pf::Point(visibleSize.width / 2.f, 0.f));
    guide->setOnCallbackShowText([this, button](int index) {
        // The arrow comes with the line about the button and, unlike in showBossBattle_Tutorial,
        // stays until the guide ends, where the closing callback removes it.
        if (index != 1) return;
        if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(0))) {
            arrow->setName(kArrowName);
            arrow->setScale(0.8f);
            arrow->setPosition(pf::Point(button.x, button.y - 100.f));
            addChild(arrow, kZGuide);
        }
    });
    guide->addBareTo(this, kZGuide, [this] {
        hideBlackClipping();
        removeChildByName(kArrowName);
    });
    if (pf::Sprite* hole = pf::Sprite::createFromFrame("play_btn_boss.png")) {
        hole->setPosition(button);
        showBlackClipping({hole}, {});
    }
}

void PlayScene::showSuicide_Tutorial() {
    if (guideUp(this)) return;
    guideState()->setDoneExtraStatus(kExtraSuicide);
    if (auto* overlay = addOverlay(this, {
                                             "自害機能が解放されました！",
                                             "これをONにしておくと\n生命が勝手に敵を\n攻撃してくれるんですねぇ",
                                             "ただし与えるダメージは\n低めなのでご注意を～",
                                             "レベルアップの画面かデッキ編成の画面で\nON/OFFは切り替えられますよ～",
                                         }))
        overlay->show();
}

void PlayScene::showBeforeTsumi_Tutorial() {
    if (guideUp(this)) return;
    // Marked before the lines are shown, so a second call finds the step done in
    // checkNewEnemyTutorial.
    guideState()->setDoneExtraStatus(kExtraBeforeTsumi);
    if (auto* overlay = addOverlay(
            this, {"だいぶ倒しましたねぇ～", "あと50体でこの大罪の悪魔が\n現れますよぉ", "がんばりましょ～"}))
        overlay->show();
}

void PlayScene::showShorteningAddChara_Tutorial() {
    if (guideUp(this)) return;
    // This step is due only for the first enemy of stage 2 and is marked done at once; when a
    // guide is up, it is left open instead.
    guideState()->setDoneExtraStatus(kExtraShortening);
    TutorialFukidashiOverlayLayer* overlay =
        addOverlay(this, {
                             Const::GOLD_TICKET + "を手に入れましたか？",
                             "神の能力で生命の生成スピードアップを\nレベルアップできるようですよぉ？",
                             "早速やってみてくださいね～",
                         });
    showOverlayAfter(this, overlay, 1.5f, [this] { removeChildByName("bonus_modal"); });
}

// The centres of the deck bar's five balls, in screen space, wherever the bar's layout puts
// its row.
std::vector<pf::Point> PlayScene::deckBallPositions_Tutorial() const {
    // With no deck bar the list is empty, and showSkill0_Tutorial then makes no holes and no
    // arrows.
    if (deckLayer == nullptr) return {};
    return deckLayer->getDeckBallPositions();
}
