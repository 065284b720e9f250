// The garden: one frame while two fingers zoom with the one-second status step due in it
// (three ripe trees, three working machines, a construction running), as a share of the
// 16.7 ms frame budget and against an idle garden frame; and the garden's first entry (its
// scene files, fifteen readers, field, skeleton, refreshes, pop-in) against the bare loads
// of its two scene files with their embedded files (goal: at most 3x); and a machine's
// level-up finish with 300 owned lives, and without its save with 72, 300 and 3,000 (goal: at
// most 2 % of the frame budget, and a cost per owned life that stays flat).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchRatio.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/EdenScene.h"
#include "GardenBenchWorld.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/Log.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/Touch.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

namespace {
using namespace garden_bench;

// The garden, settled for half a second; null (and the benchmark skipped) when it did not load.
EdenScene* settledGarden(benchmark::State& state) {
    EdenScene* eden = runGarden();
    if (eden == nullptr) {
        state.SkipWithError("the garden did not load");
        return nullptr;
    }
    for (int i = 0; i < 30; ++i) pf::Stage::instance().step();
    return eden;
}

void BM_GardenFrameIdle(benchmark::State& state) {
    setUpWorld("garden");
    EdenScene* eden = settledGarden(state);
    if (eden == nullptr) return;
    pf::Stage& stage = pf::Stage::instance();
    for (auto _ : state) stage.step();
    pf::Trace::instance().clear();
}

void BM_GardenFramePinchWithStatusStep(benchmark::State& state) {
    setUpWorld("garden");
    EdenScene* eden = settledGarden(state);
    if (eden == nullptr) return;
    pf::Stage& stage = pf::Stage::instance();
    pf::Events& events = stage.events();
    events.dispatchTouch(pf::TouchPhase::Began, 1, pf::Point(220, 568));
    events.dispatchTouch(pf::TouchPhase::Began, 2, pf::Point(420, 568));
    bool apart = false;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        apart = !apart;
        events.dispatchTouch(pf::TouchPhase::Moved, 2, pf::Point(apart ? 424 : 420, 568));
        eden->getField()->updateFieldStatus(1.0f);
        stage.step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    events.dispatchTouch(pf::TouchPhase::Ended, 2, pf::Point(420, 568));
    events.dispatchTouch(pf::TouchPhase::Ended, 1, pf::Point(220, 568));
    state.counters["frame_budget_percent"] = frames > 0 ? 100 * total / frames / kFrameBudgetSeconds : 0;  // goal: 1
    pf::Trace::instance().clear();
}

void BM_GardenFirstEntry(benchmark::State& state) {
    setUpWorld("garden");
    for (auto _ : state) {
        EdenScene* eden = runGarden();
        benchmark::DoNotOptimize(eden);
        pf::testing::resetStage();
        pf::ReleasePool::drain();
    }
}

void BM_GardenBareFileLoads(benchmark::State& state) {
    setUpWorld("garden");
    // The readers the files need, as the screen's creation registers them.
    pf::SceneLoader::registerReader("EdenSceneReader", EdenSceneReader::getInstance);
    EdenScene::create();
    pf::ReleasePool::drain();
    for (auto _ : state) {
        pf::Node* screen = pf::SceneLoader::load("scenes/EdenScene.csb");
        pf::Node* field = pf::SceneLoader::load("nodes/eden/EdenFieldLayer.csb");
        benchmark::DoNotOptimize(screen);
        benchmark::DoNotOptimize(field);
        pf::ReleasePool::drain();
    }
}

// A machine's level-up finish with `lives` owned lives: the level, the god level from the
// total, the machines' refresh with its can-level-up scan, the trees' refresh and the messages
// built and the first one shown. Only the finish is timed; putting the life back is not.
// withSave false: the save's flush (and its disk sync) is left to an outer batch that commits
// after the timing, to show the finish's own work.
void timeLevelUpFinish(benchmark::State& state, int lives, bool withSave) {
    setUpWorld("garden");
    UserDataManager* user = UserDataManager::getInstance();
    bench_game::ownLives(lives);
    user->reset();
    EdenScene* eden = settledGarden(state);
    if (eden == nullptr) return;
    const int life = 1;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        user->setCharaLevel(life, 1);
        LevelUpDataManager::empty(0);
        LevelUpDataManager::start(0, life);
        LevelUpDataManager::setComplate(0);
        double spent = 0;
        {
            std::optional<SaveStore::Batch> outer;
            if (!withSave) outer.emplace();
            const auto t0 = std::chrono::steady_clock::now();
            eden->finishLevelUp(0, {});
            spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        state.SetIterationTime(spent);
        total += spent;
        ++frames;
        for (pf::Node* child : std::vector<pf::Node*>(eden->children()))
            if (child->z() == BaseScene::kZModal) child->removeFromParent();
        pf::ReleasePool::drain();
    }
    state.counters["lives"] = static_cast<double>(user->getHasCharaIds().size());
    state.counters["frame_budget_percent"] = frames > 0 ? 100 * total / frames / kFrameBudgetSeconds : 0;  // goal: 2
    pf::Trace::instance().clear();
}

// Argument 1: without the save's flush.
void BM_GardenLevelUpFinish300Lives(benchmark::State& state) {
    timeLevelUpFinish(state, 300, state.range(0) == 0);
}

// Without the save, at 72, 300 and 3,000 lives: the cost per owned life stays flat.
void BM_GardenLevelUpFinishNoSave(benchmark::State& state) {
    timeLevelUpFinish(state, static_cast<int>(state.range(0)), false);
}

BENCHMARK(BM_GardenFrameIdle);
BENCHMARK(BM_GardenFramePinchWithStatusStep);
BENCHMARK(BM_GardenFirstEntry);
BENCHMARK(BM_GardenBareFileLoads);
// Last: they set the lives of the shared world.
BENCHMARK(BM_GardenLevelUpFinish300Lives)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK(BM_GardenLevelUpFinishNoSave)->Arg(72)->Arg(300)->Arg(3000)->UseManualTime()->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv,
                                    {{"BM_GardenFramePinchWithStatusStep", "BM_GardenFrameIdle", 0},
                                     {"BM_GardenFirstEntry", "BM_GardenBareFileLoads", 3.0}},
                                    {{"level-up finish per owned life",
                                      {{"BM_GardenLevelUpFinishNoSave/72/iterations:300/manual_time", 72},
                                       {"BM_GardenLevelUpFinishNoSave/300/iterations:300/manual_time", 300},
                                       {"BM_GardenLevelUpFinishNoSave/3000/iterations:300/manual_time", 3000}},
                                      "",
                                      1.5}});
}
