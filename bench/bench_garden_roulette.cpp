// A garden frame while the roulette's wheel turns (the wheel's step and the angel's redraw
// with its cool-down test), as a share of the 16.7 ms frame budget (goal: at most 0.5 %) and
// against an idle garden frame measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Garden/EdenScene.h"
#include "Garden/SpinModalLayer.h"
#include "GardenBenchWorld.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/Log.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "testing/AndroidApp.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

namespace {
using namespace garden_bench;

// The garden world, with the roulette's table and a rewarded video ready.
void setUpRouletteWorld() {
    if (!setUpWorld("roulette")) return;
    pf::Files& files = pf::Files::instance();
    files.writeText(files.writablePath() + "dtr",
                    files.readText(files.resourceRoot() + "/server/vivane/roulette_table_data.json"));
    EdenSceneDataManager::getInstance()->setIsFirstTimeRoulette();
    pf::testing::AndroidApp::instance().install();
    SDK::AdsManager::getInstance()->init();
}

void BM_GardenFrameIdle(benchmark::State& state) {
    setUpRouletteWorld();
    if (runGarden() == nullptr) {
        state.SkipWithError("the garden did not load");
        return;
    }
    pf::Stage& stage = pf::Stage::instance();
    for (int i = 0; i < 30; ++i) stage.step();
    for (auto _ : state) stage.step();
    pf::Trace::instance().clear();
}

void BM_GardenFrameWheelTurning(benchmark::State& state) {
    setUpRouletteWorld();
    EdenScene* eden = runGarden();
    if (eden == nullptr) {
        state.SkipWithError("the garden did not load");
        return;
    }
    pf::Stage& stage = pf::Stage::instance();
    eden->onSpin();
    auto* wheel = dynamic_cast<SpinModalLayer*>(eden->getModalContainer()->childByTag(EdenScene::kTagModal));
    if (wheel == nullptr) {
        state.SkipWithError("the roulette did not open");
        return;
    }
    for (int i = 0; i < 30; ++i) stage.step();
    pf::testing::AndroidApp::instance().scriptVideo(pf::testing::VideoOutcome::Watched);
    wheel->watchMovie();
    pf::testing::AndroidApp::instance().finishVideo();
    for (int i = 0; i < 3; ++i) stage.step();
    wheel->onClick();  // started and never stopped: it turns for as long as the run lasts
    if (wheel->getState() != SpinModalLayer::Turning) {
        state.SkipWithError("the wheel did not start");
        return;
    }
    int64_t frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.step();
        if (++frames % 4096 == 0) pf::Trace::instance().clear();  // the ticks pile up records
    }
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                            static_cast<double>(frames > 0 ? frames : 1);
    state.counters["frame_budget_percent"] = 100 * perFrame / kFrameBudgetSeconds;  // goal: at most 0.5
    pf::Trace::instance().clear();
}

BENCHMARK(BM_GardenFrameIdle);
BENCHMARK(BM_GardenFrameWheelTurning);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv, {{"BM_GardenFrameWheelTurning", "BM_GardenFrameIdle", 0}});
}
