// The battle's frame: one step with a full field, 20 balls in flight and the sin's boss on
// screen (goal: at most 1 % of the 16.7 ms frame budget); the frame that fires a chain of
// five and spawns a life, with the layout and mission writes it makes; and the frame of a
// kill, with its saves (goal for both: at most 50 %). Each is also printed as a ratio against
// an empty scene's step measured in the same run. Also a battle frame while the tutorial guide's
// overlay dims the field and waits for a tap (goal: at most 1 %).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Battle/CharaNode.h"
#include "Battle/PlayScene.h"
#include "BattleBenchWorld.h"
#include "BenchRatio.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "Story/TutorialFukidashiNode.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/Log.h"
#include "events/Events.h"
#include "events/Touch.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "time/Clock.h"
#include "time/Random.h"

namespace {
using namespace battle_bench;

void touch(pf::TouchPhase phase, float x, float y) {
    pf::Stage::instance().events().dispatchTouch(phase, 1, pf::Point(x, y));
}

void chainOfRow(int row) {
    const float y = kRowY[row] + 30;
    touch(pf::TouchPhase::Began, kLineX[0], y);
    for (int i = 0; i < 5; ++i) touch(pf::TouchPhase::Moved, kLineX[0] + 1, y);
    for (int l = 1; l < 5; ++l) touch(pf::TouchPhase::Moved, kLineX[l], y);
    touch(pf::TouchPhase::Ended, kLineX[4], y);
}

// Fills every free cell of the field at once.
void refill(PlayScene* play) {
    const int id = UserDataManager::getInstance()->getHasCharaIds()[0].toInt();
    for (int r = 0; r < 5; ++r)
        for (int l = 0; l < 5; ++l)
            if (play->getCanUseColumn(Column(r, l))) play->createCharaNode(id, Column(r, l));
}

void BM_EmptyFrame(benchmark::State& state) {
    timeEmptyFrames(state);
}

void BM_BattleFrame(benchmark::State& state) {
    setUpWorld(false, "battle");
    PlaySceneDataManager::getInstance()->setIsLoseBoss(false);
    UserDataManager* user = UserDataManager::getInstance();
    user->setCurrentSubStageId(5);
    user->setCurrentEnemyCountInStage(50);
    user->setAlreadyShowBossAppearModal(1);
    PlayScene* play = enterBattle(20);
    play->onClickBoss(nullptr);
    for (int i = 0; i < 150; ++i) pf::Stage::instance().step();
    // A stop-time skill holds the boss's clock for the whole run.
    PlaySceneDataManager::getInstance()->addSkillStopTime(user->getHasCharaIds()[0].toInt());
    // Twenty balls on their way, for longer than the run.
    for (int i = 0; i < 20; ++i) {
        pf::Sprite* ball = pf::Sprite::createFromFrame("play_ball.png");
        ball->setPosition(100.f + 20.f * i, 300.f);
        play->getAttackContainer()->addChild(ball);
        ball->runAction(
            pf::BezierBy::create(100000.f, pf::BezierPath{pf::Point(), pf::Point(400, -200), pf::Point(0, 500)}));
    }
    const double budgetPercent = timedFrames(state);
    state.counters["lives"] = static_cast<double>(play->getFieldCharas().size());
    state.counters["boss"] = play->getEnemyData().isBoss() ? 1 : 0;
    state.counters["frame_budget_percent"] = budgetPercent;  // goal: <= 1
}

// The battle's frame with 20, 200 or 2,000 balls in flight: the cost per ball (the frame less
// an empty stage's frame) stays flat as the balls grow.
void BM_BattleFrameBalls(benchmark::State& state) {
    setUpWorld(false, "battle-balls");
    PlayScene* play = enterBattle(20);
    if (play == nullptr) {
        state.SkipWithError("the battle did not load");
        return;
    }
    const int balls = static_cast<int>(state.range(0));
    for (int i = 0; i < balls; ++i) {
        pf::Sprite* ball = pf::Sprite::createFromFrame("play_ball.png");
        ball->setPosition(100.f + static_cast<float>(i % 20) * 20.f, 300.f);
        play->getAttackContainer()->addChild(ball);
        ball->runAction(
            pf::BezierBy::create(100000.f, pf::BezierPath{pf::Point(), pf::Point(400, -200), pf::Point(0, 500)}));
    }
    state.counters["balls"] = balls;
    state.counters["frame_budget_percent"] = timedFrames(state);
}

void BM_ChainAndSpawnFrame(benchmark::State& state) {
    setUpWorld(false, "battle");
    PlayScene* play = enterBattle(20);
    pf::Stage& stage = pf::Stage::instance();
    double total = 0;
    int64_t frames = 0, spawned = 0;
    for (auto _ : state) {
        // One cell is freed by a tap; the frame before the next spawn, a chain of five is
        // released, so that one frame fires the chain and places a life in the free cell.
        auto freeCell = [&] {
            for (int r = 0; r < 4; ++r)
                for (int l = 0; l < 5; ++l)
                    if (play->getCanUseColumn(Column(r, l))) return true;
            return false;
        };
        for (int i = 0; i < 300 && !(freeCell() && play->getSpawnCounter() == play->getSpawnInterval() - 1); ++i) {
            if (play->getFieldCharas().size() == 25) {
                touch(pf::TouchPhase::Began, kLineX[i % 5], kRowY[i / 5 % 4] + 30);
                touch(pf::TouchPhase::Ended, kLineX[i % 5], kRowY[i / 5 % 4] + 30);
            }
            stage.step();
        }
        chainOfRow(4);
        pf::Random::system().script({0, 0});  // the first free cell, deck slot 0
        const size_t before = play->getFieldCharas().size();
        const double t = timed([&] { stage.step(); });
        spawned += play->getFieldCharas().size() == before - 5 + 1;
        state.SetIterationTime(t);
        total += t;
        ++frames;
        for (int i = 0; i < 20; ++i) stage.step();  // the lives fade, their balls fly on
        refill(play);
        for (int i = 0; i < 15; ++i) stage.step();
    }
    state.counters["frames_that_fired_and_spawned"] = static_cast<double>(spawned);
    state.counters["frame_budget_percent"] = frames ? 100 * total / frames / kFrameBudgetSeconds : 0;  // goal: <= 50
}

void BM_KillFrame(benchmark::State& state) {
    setUpWorld(true, "battle");
    PlayScene* play = enterBattle(20);
    pf::Stage& stage = pf::Stage::instance();
    UserDataManager::getInstance()->setCurrentEnemyCountInStage(2);
    double total = 0;
    int64_t kills = 0;
    for (auto _ : state) {
        // The place never reaches the tenth enemy: the run stays among ordinary ones.
        if (UserDataManager::getInstance()->getCurrentEnemyCountInStage() % 10 == 9)
            UserDataManager::getInstance()->setCurrentEnemyCountInStage(2);
        touch(pf::TouchPhase::Began, kLineX[2], kRowY[0] + 30);
        touch(pf::TouchPhase::Ended, kLineX[2], kRowY[0] + 30);
        double t = 0;
        for (int i = 0; i < 120 && play->getEnemyChangeState() != 2; ++i) t = timed([&] { stage.step(); });
        state.SetIterationTime(t);
        total += t;
        ++kills;
        for (int i = 0; i < 40; ++i) stage.step();
        refill(play);
    }
    state.counters["frame_budget_percent"] = kills ? 100 * total / kills / kFrameBudgetSeconds : 0;  // goal: <= 50
}

// The field full, an ordinary enemy, and the guide on its dimming overlay, ready, showing a
// three-line text: the angel's timeline runs and the battle goes on below the overlay.
void BM_BattleFrameUnderGuide(benchmark::State& state) {
    setUpWorld(false, "battle-guide");
    PlayScene* play = enterBattle(20);
    TutorialFukidashiOverlayLayer* overlay = TutorialFukidashiOverlayLayer::addTo(
        play, {
                  "生命はタップしたり、なぞったりすると\n生命エネルギーとなって\n敵に飛んでいきますぅ",
                  "敵を攻撃して\nいっぱい倒していきましょ～",
              });
    if (overlay == nullptr) {
        state.SkipWithError("no guide overlay");
        return;
    }
    overlay->show();
    pf::Stage::instance().setDrawingEnabled(true);              // the draw list too: the dimming and the balloon
    for (int i = 0; i < 90; ++i) pf::Stage::instance().step();  // slid in, first line shown
    const double budgetPercent = timedFrames(state);
    state.counters["guide_ready"] = overlay->guide() != nullptr && overlay->guide()->isReady() ? 1 : 0;
    state.counters["lives"] = static_cast<double>(play->getFieldCharas().size());
    state.counters["frame_budget_percent"] = budgetPercent;  // goal: <= 1
    pf::Stage::instance().setDrawingEnabled(false);
}

BENCHMARK(BM_EmptyFrame)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_BattleFrame)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_BattleFrameBalls)->Arg(20)->Arg(200)->Arg(2000)->UseManualTime()->Iterations(1000);
BENCHMARK(BM_ChainAndSpawnFrame)->UseManualTime()->Iterations(60);
BENCHMARK(BM_KillFrame)->UseManualTime()->Iterations(60);
BENCHMARK(BM_BattleFrameUnderGuide)->UseManualTime()->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(
        argc, argv,
        {{"BM_BattleFrame/iterations:2000/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0},
         {"BM_ChainAndSpawnFrame/iterations:60/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0},
         {"BM_KillFrame/iterations:60/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0},
         {"BM_BattleFrameUnderGuide/iterations:2000/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0}},
        {{"battle frame per ball in flight",
          {{"BM_BattleFrameBalls/20/iterations:1000/manual_time", 20},
           {"BM_BattleFrameBalls/200/iterations:1000/manual_time", 200},
           {"BM_BattleFrameBalls/2000/iterations:1000/manual_time", 2000}},
          "BM_EmptyFrame/iterations:2000/manual_time",
          1.5}});
}
