// The kill: rewards, the player's progress through the stage, and what follows (the next
// enemy, a story, the clear overlay or the stage select).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Battle/ClearModalLayer.h"
#include "Battle/EnemyNode.h"
#include "Battle/PlayScene.h"
#include "Core/Const.h"
#include "Core/ConstError.h"
#include "Core/SoundManager.h"
#include "Core/UtilNumber.h"
#include "Core/UtilTransition.h"
#include "Framework/CoinNode.h"
#include "Framework/DiamondNode.h"
#include "Framework/HeaderLayer.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "Battle/StageSelectScene.h"
#include "Framework/Navigator.h"
#include "actions/Actions.h"
#include "base/Trace.h"
#include "scene/Particles.h"

namespace {

constexpr int kRouteBossBattle = 5;
constexpr int kRouteBossBattleAgain = 6;
constexpr int kFinalTrial = 8;
constexpr float kFadeSeconds = 0.5f;

pf::Scene* story(int id, StoryFrom::kFrom from) {
    pf::Trace::instance().record("battle.leave", "StoryScene(" + std::to_string(id) + ", " + StoryFrom::fromName(from) + ")");
    return Navigator::toStory(id, from);
}

pf::Scene* stageSelect(StageSelectConst::Mode mode) {
    pf::Trace::instance().record("battle.leave", std::string("StageSelectScene(") + StageSelectConst::modeName(mode) + ")");
    return StageSelectScene::createScene(mode);
}

bool unreadStory(const StageTableData& row) {
    // A row that was not found has no story.
    return !row.isNull() && row.hasStory() && !StoryDataManager::getInstance()->alreadyReadStory(row.storyId);
}

}  // namespace

int PlayScene::rollDiamonds(int drop, float rate) {
    const float r = UtilNumber::getRandomFloat(0.f, 100.f);
    if (!(r < rate)) return 0;
    const int level = GodDataManager::getInstance()->getAbilityLevel(ConstEnum::GodAbilityType(6));
    const float v = GodAbilityTableDataManager::getInstance()->getData(6).getValue(level);
    return std::max(0, static_cast<int>(static_cast<float>(drop) * (v + 1.0f)));
}

void PlayScene::didAttackBall() {
    if (currentTutorialRoute == 4) showAttack_Tutorial();
    if (enemyChangeState != 0 || enemyData.hp > pf::BigInteger(0)) return;

    enemyChangeState = 2;
    MissionTableDataManager::getInstance()->incrementEnemyCount();
    UserDataManager* user = UserDataManager::getInstance();
    PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
    user->setCurrentEnemyHp(pf::BigInteger(0));

    int coins = 0;
    if (enemyData.dropCoin > 0) {
        coins = enemyData.dropCoin;
        SoundManager::getInstance()->playSoundEffect("coin.mp3");
        if (!user->addCoin(enemyData.dropCoin, true)) showError(ConstError::MAX_COIN);
        if (HeaderLayer* h = header()) h->doAddCoinAnimation();
        dropCoinAnimation();
    }
    const int diamonds = rollDiamonds(enemyData.dropItem, enemyData.rateDropItem);

    const ConstEnum::Tsumi tsumi = user->getCurrentTsumi();
    const int stage = user->getCurrentStageId();
    const int subStage = user->getCurrentSubStageId();
    const StageTableData row = StageTableDataManager::getInstance()->getData(stage, subStage);
    const int count = user->getCurrentEnemyCountInStage();
    const int routeIndex = user->getRouteTsumi(tsumi);
    const int routeLength = user->getRouteTeumiCount();

    if (user->setMostReachStage(stage, subStage, count))
        GoogleAnalytics::trackEvent(GAEventCategory::Stage, GAEventAction::getTsumi(stage), GAEventLabel::getEnemyCount(count), 0);
    if (enemyData.needTimeLimit()) SoundManager::getInstance()->playSoundEffect("boss_crushing.mp3");

    const bool wasBoss = enemyData.isBoss();
    const bool wasMidBoss = enemyData.isMidBoss();
    const bool wasRare = enemyData.isRare();
    const bool bossLost = play->isLoseBoss();
    if (wasBoss) {
        user->setClearTsumi(tsumi);
        user->setCurrentTsumi(ConstEnum::Tsumi::None);
    } else if (!bossLost) {
        user->incrementCurrentEnemyCountInStage();
        if (wasMidBoss) user->incrementCurrentSubStageId();
    } else {
        lostBossKillCount += 1;
        if (lostBossKillCount == 10) showFukidashiBoss();
    }
    pf::Trace::instance().record("battle.kill", "id=" + std::to_string(enemyData.id) + " coins=" + std::to_string(coins) +
                                                    " diamonds=" + std::to_string(diamonds));

    auto next = [this, wasBoss, wasMidBoss, wasRare, bossLost, tsumi, stage, subStage, row, routeIndex, routeLength] {
        afterKill(wasBoss, wasMidBoss, wasRare, bossLost, tsumi, stage, subStage, row, routeIndex, routeLength);
    };
    std::function<void()> wrapped = next;
    if (diamonds >= 1) {
        wrapped = [this, diamonds, next] {
            SoundManager::getInstance()->playSoundEffect("coin.mp3");
            UserDataManager::getInstance()->addDiamond(diamonds, false);
            dropDiamondAnimation(next);
        };
    }

    if (EnemyNode* enemy = currentEnemy()) {
        const pf::Point at(enemy->position().x, enemy->position().y + 300.f);
        std::vector<std::string> bursts;
        if (wasBoss || wasMidBoss) {
            bursts = {"particle/boss_crush1.plist", "particle/boss_crush2.plist"};
        } else {
            bursts = {"particle/enemy_crush.plist"};
        }
        for (const std::string& file : bursts) {
            if (pf::Particles* p = pf::Particles::create(file)) {
                p->setAutoRemove(true);
                p->setPosition(at);
                enemyContainer->addChild(p, 1);
                p->restart();
            }
        }
        enemy->die(wrapped);
    } else {
        wrapped();
    }
}

void PlayScene::info(const std::string& text) {
    pf::Trace::instance().record("battle.info", text);
    showInfomation(text, {});
}

void PlayScene::afterKill(bool wasBoss, bool wasMidBoss, bool wasRare, bool bossLost, ConstEnum::Tsumi tsumi, int stage,
                          int subStage, const StageTableData& row, int routeIndex, int routeLength) {
    UserDataManager* user = UserDataManager::getInstance();
    if (wasBoss) {
        showClear([this, tsumi, row, routeIndex, routeLength] { afterClear(tsumi, row, routeIndex, routeLength); });
        return;
    }
    if (wasMidBoss && !bossLost) {
        if (currentTutorialRoute == kRouteBossBattleAgain) {
            nextTutorial();
            return;
        }
        if (currentTutorialRoute == kRouteBossBattle) nextTutorial();
        const StageTableData row2 =
            StageTableDataManager::getInstance()->getData(user->getCurrentStageId(), user->getCurrentSubStageId());
        if (!row2.boss.isBoss() && unreadStory(row2)) {
            if (!user->isStorySkip()) {
                const int storyId = row2.storyId;
                showClear([storyId] {
                    UtilTransition::fade(story(storyId, StoryFrom::kFromBeforeStage), kFadeSeconds);
                });
                return;
            }
            StoryDataManager::getInstance()->setAlreadyReadStory(row2.storyId);
            info("新たなストーリーが追加されました");
        }
        if (row.nextStoryStageId >= 0) {
            const StageTableData row3 = StageTableDataManager::getInstance()->getData(stage, row.nextStoryStageId);
            if (unreadStory(row3)) {
                const int steps = row3.boss.isBoss() ? row.nextStoryStageId - subStage : row.nextStoryStageId - subStage - 1;
                char text[96];
                std::snprintf(text, sizeof(text), "次のストーリーまであと%d体", steps * Const::INTERVAL_BOSS);
                info(text);
            }
        }
    }
    SoundManager::getInstance()->playBgm("play.mp3");
    changeEnemyNode(user->getCurrentStageId(), user->getCurrentSubStageId(), !wasRare);
}

void PlayScene::afterClear(ConstEnum::Tsumi tsumi, const StageTableData& row, int routeIndex, int routeLength) {
    pf::Scene* next = nullptr;
    // A boss row without a story leads straight to where its story would have led.
    if (static_cast<int>(tsumi) == kFinalTrial) {
        next = row.hasStory() ? story(row.storyId, StoryFrom::kFromFinalStage)
                              : story(Const::ENDING_ID, StoryFrom::kFromEnding);
    } else if (routeIndex < routeLength - 1) {
        next = stageSelect(StageSelectConst::Mode::Continue);
    } else if (!row.hasStory()) {
        next = stageSelect(StageSelectConst::Mode::Next);
    } else if (!UserDataManager::getInstance()->isStorySkip()) {
        next = story(row.storyId, StoryFrom::kFromAfterStage);
    } else {
        StoryDataManager::getInstance()->setAlreadyReadStory(row.storyId);
        next = stageSelect(StageSelectConst::Mode::Next);
    }
    UtilTransition::fade(next, kFadeSeconds);
}

void PlayScene::showClear(const std::function<void()>& onTap) {
    SoundManager::getInstance()->stopBgm();
    ClearModalLayer* clear = ClearModalLayer::create();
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

void PlayScene::dropDiamondAnimation(const std::function<void()>& onDone) {
    DiamondNode* diamond = DiamondNode::createFromCsb();
    auto done = [this, onDone] {
        if (HeaderLayer* h = header()) {
            h->doAddDiamondAnimation();
            h->drawDiamond(UserDataManager::getInstance()->getHasDiamond());
        }
        if (onDone) onDone();
    };
    if (diamond == nullptr) {
        done();
        return;
    }
    diamond->setPosition(0.f, 300.f);
    diamond->setScale(1.5f);
    enemyContainer->addChild(diamond);
    diamond->runAction(pf::Sequence::create({
        pf::Delay::create(0.5f),
        pf::Parallel::create({
            pf::Eased::create(pf::MoveTo::create(0.4f, pf::Point(-visibleSize.width / 2 + 40.f, 500.f)), pf::Ease::BackIn),
            pf::ScaleTo::create(0.4f, 1.0f),
        }),
        pf::Call::create(done),
        pf::RemoveSelf::create(),
    }));
}
