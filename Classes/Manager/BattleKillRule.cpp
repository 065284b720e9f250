/*
 * Settles a beaten enemy in steps that must run in order. resolve pays the kill, saves it and
 * advances the player, handing back a Place read before the advance. next combines that Place with
 * the player's already advanced position to choose the next enemy, a tutorial step, a story or the
 * clear overlay. After a sin's boss, afterClear turns the same Place into a destination. Player,
 * story and table state is held by the manager singletons, so calling next before resolve would
 * look at the wrong stage.
 */
#include "Manager/BattleKillRule.h"

#include <algorithm>
#include <cstdio>

#include "Core/Const.h"
#include "Manager/EnemyData.h"
#include "Manager/GodAbilityTableDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/UserDataManager.h"

namespace BattleKillRule {
namespace {

constexpr int kRouteBossBattle = 5;
constexpr int kRouteBossBattleAgain = 6;
// Compared with a Tsumi cast to int, so it has to match that enum's numbering.
constexpr int kFinalTrial = 8;
constexpr int kDiamondAbility = 6;

bool unreadStory(const StageTableData& row) {
    // A row that was not found has no story.
    return !row.isNull() && row.hasStory() && !StoryDataManager::getInstance()->alreadyReadStory(row.storyId);
}

}  // namespace

int diamonds(int drop, float rate, float roll, float growth) {
    // Written as a negated less-than, so a roll equal to the rate pays nothing, and neither does a
    // NaN.
    if (!(roll < rate)) return 0;
    // A drop of 3 with growth 0.5 gives 4.5, paid as 4.
    return std::max(0, static_cast<int>(static_cast<float>(drop) * (growth + 1.0f)));
}

int diamonds(int drop, float rate, float roll) {
    const int level = GodDataManager::getInstance()->getAbilityLevel(ConstEnum::GodAbilityType(kDiamondAbility));
    return diamonds(drop, rate, roll,
                    GodAbilityTableDataManager::getInstance()->getData(kDiamondAbility).getValue(level));
}

Outcome resolve(const EnemyData& enemy, float diamondRoll, int lostBossKills) {
    // Outside a frame step the kill still reaches the store whole.
    SaveStore::Batch batch;
    UserDataManager* user = UserDataManager::getInstance();
    Outcome out;
    out.lostBossKills = lostBossKills;
    MissionTableDataManager::getInstance()->incrementEnemyCount();
    user->setCurrentEnemyHp(pf::BigInteger(0));
    if (enemy.dropCoin > 0) {
        out.coins = enemy.dropCoin;
        // out.coins keeps the full drop even when the cap cuts what is credited.
        out.coinCapReached = !user->addCoin(enemy.dropCoin, true);
    }
    // Granted with the rest of the kill: leaving during the death animation keeps them.
    out.diamonds = diamonds(enemy.dropItem, enemy.rateDropItem, diamondRoll);
    if (out.diamonds >= 1) user->addDiamond(out.diamonds, false);

    // Has to be filled before the progress calls below, which change the very values read here.
    Place& at = out.place;
    at.tsumi = user->getCurrentTsumi();
    at.stage = user->getCurrentStageId();
    at.subStage = user->getCurrentSubStageId();
    at.row = StageTableDataManager::getInstance()->getData(at.stage, at.subStage);
    at.count = user->getCurrentEnemyCountInStage();
    at.routeIndex = user->getRouteTsumi(at.tsumi);
    at.routeLength = user->getRouteTeumiCount();
    at.type = enemy.type;
    at.bossLost = PlaySceneDataManager::getInstance()->isLoseBoss();

    out.newFurthest = user->setMostReachStage(at.stage, at.subStage, at.count);
    if (enemy.isBoss()) {
        user->setClearTsumi(at.tsumi);
        // The current sin is gone from the user data after this; afterClear relies on the copy in
        // Place.
        user->setCurrentTsumi(ConstEnum::Tsumi::None);
    } else if (!at.bossLost) {
        user->incrementCurrentEnemyCountInStage();
        if (enemy.isMidBoss()) user->incrementCurrentSubStageId();
    } else {
        // With the boss lost neither progress counter moves; 2 earlier kills come back as 3.
        out.lostBossKills += 1;
    }
    batch.commit();
    return out;
}

Next next(const Place& at, int tutorialRoute) {
    Next n;
    // Set ahead of every return, so a rare enemy is never followed directly by another.
    n.allowRare = at.type != ConstEnum::EnemyType::Rare;
    if (at.type == ConstEnum::EnemyType::Boss) {
        n.kind = Next::Kind::SinCleared;
        return n;
    }
    // Only a mid-boss beaten while the boss is not lost goes on to the tutorial, story and banner
    // checks.
    if (at.type != ConstEnum::EnemyType::MidBoss || at.bossLost) return n;

    if (tutorialRoute == kRouteBossBattleAgain) {
        // The tutorial takes the player to the garden from here.
        n.kind = Next::Kind::TutorialStep;
        n.advanceTutorial = true;
        return n;
    }
    // No return here: the tutorial step can go together with a story or banners.
    n.advanceTutorial = tutorialRoute == kRouteBossBattle;

    UserDataManager* user = UserDataManager::getInstance();
    // resolve has already raised the sub-stage, so these ids name the row ahead, while at.row is
    // still the beaten one.
    const StageTableData next =
        StageTableDataManager::getInstance()->getData(user->getCurrentStageId(), user->getCurrentSubStageId());
    // A boss row's story is left for afterClear, since it plays once that boss has fallen.
    if (!next.boss.isBoss() && unreadStory(next)) {
        if (!user->isStorySkip()) {
            n.kind = Next::Kind::ClearThenStory;
            n.story = Destination{Leave::StoryBeforeStage, next.storyId};
            return n;
        }
        // Marked before the look-ahead below, which would otherwise count this story as still to
        // come if at.row points to it.
        StoryDataManager::getInstance()->setAlreadyReadStory(next.storyId);
        n.banners.push_back("新たなストーリーが追加されました");
    }
    const int storyStage = at.row.nextStoryStageId;
    if (storyStage >= 0) {
        const StageTableData ahead = StageTableDataManager::getInstance()->getData(at.stage, storyStage);
        if (unreadStory(ahead)) {
            // The sin's boss row is fought after its own ten enemies, so its story is ten further.
            const int steps = ahead.boss.isBoss() ? storyStage - at.subStage : storyStage - at.subStage - 1;
            // From sub-stage 2 to a story at 5, an ordinary row gives 2 steps, because the player
            // already stands at 3; a boss row gives 3.
            char text[96];
            std::snprintf(text, sizeof(text), "次のストーリーまであと%d体", steps * Const::INTERVAL_BOSS);
            n.banners.push_back(text);
        }
    }
    return n;
}

Destination afterClear(const Place& at) {
    const StageTableData& row = at.row;
    // A boss row without a story leads straight to where its story would have led.
    if (static_cast<int>(at.tsumi) == kFinalTrial) {
        return row.hasStory() ? Destination{Leave::StoryFinalStage, row.storyId}
                              : Destination{Leave::StoryEnding, Const::ENDING_ID};
    }
    // On a route of 3 sins, indexes 0 and 1 continue the route; index 2 goes on to the story
    // checks.
    if (at.routeIndex < at.routeLength - 1) return Destination{Leave::StageSelectContinue, -1};
    if (!row.hasStory()) return Destination{Leave::StageSelectNext, -1};
    if (!UserDataManager::getInstance()->isStorySkip()) return Destination{Leave::StoryAfterStage, row.storyId};
    StoryDataManager::getInstance()->setAlreadyReadStory(row.storyId);
    return Destination{Leave::StageSelectNext, -1};
}

}  // namespace BattleKillRule
