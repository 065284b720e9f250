// The kill as the battle shows it: BattleKillRule pays it and moves the player on, and says
// what follows; here the coins and the diamond fly, the enemy bursts and dies, and the screen
// brings the next enemy, the clear overlay, a story or the stage select.
#include "Battle/ClearModalLayer.h"
#include "Battle/EnemyNode.h"
#include "Battle/PlayScene.h"
#include "Battle/StageSelectConst.h"
#include "Core/ConstError.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Core/UtilTransition.h"
#include "Framework/CoinNode.h"
#include "Framework/DiamondNode.h"
#include "Framework/HeaderLayer.h"
#include "Framework/Navigator.h"
#include "Manager/BattleKillRule.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "actions/Actions.h"
#include "base/Trace.h"
#include "scene/Particles.h"

namespace {

constexpr float kFadeSeconds = 0.5f;

pf::Scene* story(int id, StoryFrom::kFrom from) {
    pf::Trace::instance().record("battle.leave",
                                 "StoryScene(" + std::to_string(id) + ", " + StoryFrom::fromName(from) + ")");
    return Navigator::toStory(id, from);
}

// Like story(), this writes the destination to the trace before the scene is built, so the record
// precedes anything the new scene does.
pf::Scene* stageSelect(StageSelectConst::Mode mode) {
    pf::Trace::instance().record("battle.leave",
                                 std::string("StageSelectScene(") + StageSelectConst::modeName(mode) + ")");
    return Navigator::toStageSelect(mode);
}

// Turns the rule's destination into a scene. The switch has no default: StageSelectNext, and a
// value without a case of its own, reach the final return, so a scene is requested in every case.
pf::Scene* leaveTo(const BattleKillRule::Destination& to) {
    using BattleKillRule::Leave;
    switch (to.leave) {
        case Leave::StoryBeforeStage:
            return story(to.storyId, StoryFrom::kFromBeforeStage);
        case Leave::StoryAfterStage:
            return story(to.storyId, StoryFrom::kFromAfterStage);
        case Leave::StoryFinalStage:
            return story(to.storyId, StoryFrom::kFromFinalStage);
        case Leave::StoryEnding:
            return story(to.storyId, StoryFrom::kFromEnding);
        case Leave::StageSelectContinue:
            return stageSelect(StageSelectConst::Mode::Continue);
        case Leave::StageSelectNext:
            break;
    }
    return stageSelect(StageSelectConst::Mode::Next);
}

}  // namespace

// Gives the 0 to 100 roll that didAttackBall hands to BattleKillRule::resolve, which decides the
// diamonds.
float PlayScene::diamondRoll() {
    return UtilNumber::getRandomFloat(0.f, 100.f);
}

// Runs after a hit, including the one from skillDamage, and goes on only if the enemy has no hp
// left. The reward is settled here at once; the chain of death animation, optional diamond flight
// and afterKill then leads to what comes next.
void PlayScene::didAttackBall() {
    if (currentTutorialRoute == 4) showAttack_Tutorial();
    if (enemyChangeState != 0 || enemyData.hp > pf::BigInteger(0)) return;

    // Set before anything is paid: further hits during the death animation stop at the check
    // above, so one enemy pays once.
    enemyChangeState = 2;
    // Read before resolve, because the coin sound and flight must start ahead of the roll.
    const bool paysCoins = enemyData.dropCoin > 0;
    if (paysCoins) {
        SoundManager::getInstance()->playSoundEffect("coin.mp3");
        // The coins' flight is drawn before the diamond roll.
        dropCoinAnimation();
    }
    const BattleKillRule::Outcome kill = BattleKillRule::resolve(enemyData, diamondRoll(), lostBossKillCount);
    if (paysCoins) {
        if (kill.coinCapReached) showError(ConstError::MAX_COIN);
        if (HeaderLayer* h = header()) h->doAddCoinAnimation();
    }
    const BattleKillRule::Place& at = kill.place;
    if (kill.newFurthest)
        GoogleAnalytics::trackEvent(GAEventCategory::Stage, GAEventAction::getTsumi(at.stage),
                                    GAEventLabel::getEnemyCount(at.count), 0);
    if (enemyData.needTimeLimit()) SoundManager::getInstance()->playSoundEffect("boss_crushing.mp3");
    // Comparing with the old count makes the boss balloon appear only on the kill that brings it
    // to 10. Going from 9 to 10 shows it; a later kill that leaves it at 10 does not.
    if (kill.lostBossKills != lostBossKillCount) {
        lostBossKillCount = kill.lostBossKills;
        if (lostBossKillCount == 10) showFukidashiBoss();
    }
    pf::Trace::instance().record("battle.kill", "id=" + std::to_string(enemyData.id) +
                                                    " coins=" + std::to_string(kill.coins) +
                                                    " diamonds=" + std::to_string(kill.diamonds));

    // The capture copies the place, although at is a reference: kill is gone when this function
    // returns, while the callback may run much later.
    auto next = [this, at] { afterKill(at); };
    std::function<void()> wrapped = next;
    if (kill.diamonds >= 1) {
        // Already granted with the kill; only their flight waits for the death.
        wrapped = [this, next] {
            SoundManager::getInstance()->playSoundEffect("coin.mp3");
            dropDiamondAnimation(next);
        };
    }

    if (EnemyNode* enemy = currentEnemy()) {
        // The burst sits 300 above the enemy's position and belongs to the container, not the
        // enemy, so it does not depend on the dying node.
        const pf::Point burstAt(enemy->position().x, enemy->position().y + 300.f);
        std::vector<std::string> bursts;
        if (enemyData.isBoss() || enemyData.isMidBoss()) {
            bursts = {"particle/boss_crush1.plist", "particle/boss_crush2.plist"};
        } else {
            bursts = {"particle/enemy_crush.plist"};
        }
        for (const std::string& file : bursts) {
            if (pf::Particles* p = pf::Particles::create(file)) {
                p->setAutoRemove(true);
                p->setPosition(burstAt);
                enemyContainer->addChild(p, 1);
                p->restart();
            }
        }
        enemy->die(wrapped);
    } else {
        // Without an enemy node there is no death to wait for, and the chain must still run or the
        // battle would stop here.
        wrapped();
    }
}

void PlayScene::info(const std::string& text) {
    pf::Trace::instance().record("battle.info", text);
    showInfomation(text, {});
}

// Last link of the kill chain. A tutorial step ends it without a new enemy, a clear waits for the
// player's tap, and otherwise the battle goes on.
void PlayScene::afterKill(const BattleKillRule::Place& at) {
    // The rule must see the route as it was at the kill, so it is asked before nextTutorial can
    // move it.
    const BattleKillRule::Next n = BattleKillRule::next(at, currentTutorialRoute);
    if (n.advanceTutorial) nextTutorial();
    switch (n.kind) {
        case BattleKillRule::Next::Kind::TutorialStep:
            return;
        case BattleKillRule::Next::Kind::SinCleared:
            // The place is copied because the tap comes after this call has ended. The destination
            // is worked out at the tap, whereas the story case below already carries it in
            // n.story.
            showClear([at] { UtilTransition::fade(leaveTo(BattleKillRule::afterClear(at)), kFadeSeconds); });
            return;
        case BattleKillRule::Next::Kind::ClearThenStory: {
            const BattleKillRule::Destination to = n.story;
            showClear([to] { UtilTransition::fade(leaveTo(to), kFadeSeconds); });
            return;
        }
        case BattleKillRule::Next::Kind::NextEnemy:
            break;
    }
    for (const std::string& text : n.banners) info(text);
    SoundManager::getInstance()->playBgm("play.mp3");
    UserDataManager* user = UserDataManager::getInstance();
    // The ids come from the user data rather than from at.
    changeEnemyNode(user->getCurrentStageId(), user->getCurrentSubStageId(), n.allowRare);
}

void PlayScene::showClear(const std::function<void()>& onTap) {
    SoundManager::getInstance()->stopBgm();
    ClearModalLayer* clear = ClearModalLayer::create();
    // If the overlay cannot be created its action runs immediately; otherwise nothing would take
    // the player out of the finished battle.
    if (clear == nullptr) {
        if (onTap) onTap();
        return;
    }
    addChild(clear, kZModal);
    clear->setOnTap([onTap] {
        if (onTap) onTap();
    });
    clear->show();
}

void PlayScene::dropCoinAnimation() {
    float f[4], g[4];
    bool plus[4];
    // All twelve random draws are made before a coin is created, so a coin that fails to load does
    // not change how many are consumed before the diamond roll.
    for (int i = 0; i < 4; ++i) {
        f[i] = UtilNumber::getRandomFloat(0.f, 200.f);
        plus[i] = UtilNumber::getRandomInteger(0, 1) == 1;
    }
    for (int i = 0; i < 4; ++i) g[i] = UtilNumber::getRandomFloat(0.f, 100.f);
    static const float kOffset[] = {-200.f, -100.f, 100.f, 200.f};
    static const float kLift[] = {80.f, 100.f, 80.f, 100.f};
    for (int i = 0; i < 4; ++i) {
        CoinNode* coin = CoinNode::createFromCsb();
        if (coin == nullptr) continue;
        // Each coin scatters around its own offset. For the second coin, f 150 with plus false
        // gives -150 - 100 = -250; with g 60 it jumps 60 + 100 = 160 high, lands at -250 and hops
        // outward to -260.
        const float x = (plus[i] ? f[i] : -f[i]) + kOffset[i];
        coin->setPosition(0.f, 400.f);
        coin->setScale(2.0f);
        enemyContainer->addChild(coin, 1);
        coin->runAction(pf::Sequence::create({
            pf::Parallel::create({
                pf::ScaleTo::create(0.5f, 1.0f),
                pf::Sequence::create({
                    pf::JumpTo::create(0.5f, pf::Point(x, 145.f), g[i] + kLift[i], 1),
                    pf::JumpTo::create(0.1f, pf::Point(x > 0.f ? x + 10.f : x - 10.f, 145.f), 10.f, 1),
                }),
            }),
            pf::Delay::create(0.5f),
            pf::FadeOut::create(0.3f),
            pf::RemoveSelf::create(),
        }));
    }
}

// The diamond waits half a second, then flies 0.4 seconds to the upper left, so onDone runs about
// 0.9 seconds after the start.
void PlayScene::dropDiamondAnimation(const std::function<void()>& onDone) {
    DiamondNode* diamond = DiamondNode::createFromCsb();
    auto done = [this, onDone] {
        if (HeaderLayer* h = header()) {
            h->doAddDiamondAnimation();
            // The header redraws the balance from the user data, where the kill has already put
            // the diamonds; nothing is added here.
            h->drawDiamond(UserDataManager::getInstance()->getHasDiamond());
        }
        if (onDone) onDone();
    };
    // onDone carries the battle forward, so it must run even when there is no diamond to show.
    if (diamond == nullptr) {
        done();
        return;
    }
    // The flight's end depends on the screen: with a visible width of 640 it is x -320 + 40 =
    // -280, 40 inside the left edge if the container is centred.
    diamond->setPosition(0.f, 300.f);
    diamond->setScale(1.5f);
    enemyContainer->addChild(diamond);
    diamond->runAction(pf::Sequence::create({
        pf::Delay::create(0.5f),
        pf::Parallel::create({
            pf::Eased::create(pf::MoveTo::create(0.4f, pf::Point(-visibleSize.width / 2 + 40.f, 500.f)),
                              pf::Ease::BackIn),
            pf::ScaleTo::create(0.4f, 1.0f),
        }),
        pf::Call::create(done),
        pf::RemoveSelf::create(),
    }));
}
