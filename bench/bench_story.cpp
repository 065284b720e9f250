// The story screens' frame costs as shares of the 16.7 ms frame budget: the heaviest frame
// while a 60-letter line is typed, entering the story screen with two speakers, building the
// story list's 25 rows, a stage-select frame while the tablet rises, and the frame that shows
// the next guide line (a three-line Japanese text). Each also comes as a ratio against a
// still frame of the same screen measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Battle/StageSelectScene.h"
#include "BenchGame.h"
#include "BenchHome.h"
#include "Core/SoundManager.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Story/StoryModalLayer.h"
#include "Story/StoryScene.h"
#include "Story/TutorialFukidashiNode.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/RefCounted.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

namespace {

// One frame at 60 per second, in seconds like the result of since(), so 100 * time / budget gives
// a percentage.
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void setUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string home = bench_home::makeTempDir("story");
    pf::KeyValueStore::instance().close();
    pf::setHomeDirectory(home);
    pf::Clock::instance().reset();
    pf::Files& files = pf::Files::instance();
    files.setResourceRoot(ARDELANE_RESOURCE_DIR);
    files.makeDirectory(files.writablePath());
    bench_game::launch();
    BaseLoadDataManager::clearDocumentCache();
    SoundManager::getInstance()->reload();
    // Story 90: the god and the angel, the angel's line 60 letters long.
    std::string line60;
    for (int i = 0; i < 6; ++i) line60 += "神様、大罪の悪魔が来ますぅ";
    line60 = line60.substr(0, 60 * 3);
    files.writeText(
        files.writablePath() + "s90",
        R"({"data": [{"name": "神様", "chara_id": 2, "text": "うむ", "is_left": 1, "bg": 1, "chara_animation_id": 1},)"
        R"( {"name": "天使", "chara_id": 3, "text": ")" +
            line60 + R"(", "is_left": 0, "bg": 1, "chara_animation_id": 0}]})");
}

// Gives each pass the same start: the old stage is reset, objects waiting in the release pool are
// freed, and an empty scene is run for one frame. Benchmarks also call it after their loop, so
// their last scene does not carry over into the next one.
void startOver() {
    pf::testing::resetStage();
    pf::ReleasePool::drain();
    pf::Stage& stage = pf::Stage::instance();
    stage.setDrawingEnabled(true);
    stage.run(pf::Scene::create());
    stage.step();
}

// Mean seconds per frame over 60 steps of whatever scene is running. The caller brings the screen
// to the state it wants to compare with first.
double stillFrame() {
    const auto t0 = Clock::now();
    for (int i = 0; i < 60; ++i) pf::Stage::instance().step();
    return since(t0) / 60;
}

// Steps through the first line untimed, then times every frame of the second one separately and
// keeps the maximum, since an average would hide a single slow frame. A worst frame of 0.4 ms
// would give 100 * 0.0004 / (1/60) = 2.4 percent.
void BM_StoryTypingHeaviestFrame(benchmark::State& state) {
    setUpWorld();
    double heaviest = 0, still = 0;
    for (auto _ : state) {
        startOver();
        pf::Stage::instance().replaceScene(StoryScene::createScene(90, StoryScene::kFromStoryList));
        pf::Stage::instance().steps(2);
        auto* story = dynamic_cast<StoryScene*>(pf::Stage::instance().runningScene()->children().front());
        while (story->getState() != 2) pf::Stage::instance().step();
        story->nextStory();  // the 60-letter line
        // Cleared on each pass, so the counters describe the last pass and not the worst of all
        // five.
        heaviest = 0;
        while (story->getState() != 2) {
            const auto t0 = Clock::now();
            pf::Stage::instance().step();
            heaviest = std::max(heaviest, since(t0));
        }
        still = stillFrame();
    }
    state.counters["budget_percent"] = 100 * heaviest / kFrameBudgetSeconds;  // goal: at most 2
    state.counters["ratio_vs_still_frame"] = heaviest / still;
    startOver();
}
// The library's own time covers the whole loop body, including startOver and the untimed frames;
// the counters carry the figures that matter. The fixed count keeps these long passes few.
BENCHMARK(BM_StoryTypingHeaviestFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StoryEnterWithTwoSpeakers(benchmark::State& state) {
    setUpWorld();
    double enter = 0, still = 0;
    for (auto _ : state) {
        startOver();
        // Emptied before the clock starts, so a scene file loaded on entry has to be parsed again
        // on each pass.
        pf::SceneLoader::clearCache();
        const auto t0 = Clock::now();
        pf::Stage::instance().replaceScene(StoryScene::createScene(90, StoryScene::kFromStoryList));
        // Part of the measured time, so work put off until the first frame counts as entering too.
        pf::Stage::instance().step();
        enter = since(t0);
        still = stillFrame();
    }
    state.counters["budget_percent"] = 100 * enter / kFrameBudgetSeconds;  // goal: at most 20
    state.counters["ratio_vs_still_frame"] = enter / still;
    startOver();
}
BENCHMARK(BM_StoryEnterWithTwoSpeakers)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list is built without being added to a scene, so one startOver before the loop is enough. No
// cache is cleared between passes, and the counter comes from the last of the 20.
void BM_StoryListBuild(benchmark::State& state) {
    setUpWorld();
    startOver();
    double build = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        StoryModalLayer* list = StoryModalLayer::create();
        build = since(t0);
        benchmark::DoNotOptimize(list);
        // Frees the pooled objects of this pass after build has been taken, so teardown does not
        // count in the percentage and lists do not pile up.
        pf::ReleasePool::drain();
    }
    state.counters["budget_percent"] = 100 * build / kFrameBudgetSeconds;  // goal: at most 10
}
BENCHMARK(BM_StoryListBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StageSelectTabletFrame(benchmark::State& state) {
    setUpWorld();
    double rising = 0, still = 0;
    for (auto _ : state) {
        startOver();
        pf::Stage::instance().replaceScene(StageSelectScene::createScene(StageSelectConst::Mode::Next));
        pf::Stage::instance().steps(40);  // the tablet rises and shakes
        const auto t0 = Clock::now();
        for (int i = 0; i < 30; ++i) pf::Stage::instance().step();
        // A mean over frames 41 to 70 after the scene change, unlike the typing benchmark's
        // maximum.
        rising = since(t0) / 30;
        // Lets the movement run out before the still frames are measured.
        pf::Stage::instance().steps(200);
        still = stillFrame();
    }
    state.counters["budget_percent"] = 100 * rising / kFrameBudgetSeconds;  // goal: at most 1
    state.counters["ratio_vs_still_frame"] = rising / still;
    startOver();
}
BENCHMARK(BM_StageSelectTabletFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GuideNextLine(benchmark::State& state) {
    setUpWorld();
    double next = 0, still = 0;
    for (auto _ : state) {
        startOver();
        // Three identical entries, so the next line lays out the same three rows of text as the
        // one before it.
        std::vector<std::string> lines(3, "これから私といっしょに\n大罪の悪魔を倒しに\nいきましょう～");
        TutorialFukidashiOverlayLayer* overlay = TutorialFukidashiOverlayLayer::create(lines);
        pf::Stage::instance().runningScene()->addChild(overlay, 5);
        overlay->show();
        // Lets the overlay's opening play before the clock starts, so that only the change of line
        // is timed.
        pf::Stage::instance().steps(70);
        const auto t0 = Clock::now();
        // The call and the following step are timed together, which catches the text work whether
        // it happens at once or in the frame update.
        overlay->guide()->nextText();
        pf::Stage::instance().step();
        next = since(t0);
        still = stillFrame();
    }
    state.counters["budget_percent"] = 100 * next / kFrameBudgetSeconds;  // goal: at most 5
    state.counters["ratio_vs_still_frame"] = next / still;
    startOver();
}
BENCHMARK(BM_GuideNextLine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The library's stock main is enough here, because each benchmark works out its ratios itself as
// counters.
BENCHMARK_MAIN();
