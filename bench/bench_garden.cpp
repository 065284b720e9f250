// The garden: one frame while two fingers zoom with the one-second status step due in it
// (three ripe trees, three working machines, a construction running), as a share of the
// 16.7 ms frame budget and against an idle garden frame; and the garden's first entry (its
// scene files, fifteen readers, field, skeleton, refreshes, pop-in) against the bare loads
// of its two scene files with their embedded files (goal: at most 3x).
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
#include "Manager/BaseLoadDataManager.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/PlaySceneDataManager.h"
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

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

void write(const std::string& name, const std::string& text) {
    pf::Files::instance().writeText(pf::Files::instance().writablePath() + name, text);
}

// A fresh install past the tutorial: three owned lives working in the three machines, the
// trees full, the storehouse being upgraded.
void setUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "ardelane-bench-garden-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const std::string home = mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
    pf::setLogToStderr(false);
    pf::KeyValueStore::instance().close();
    pf::setHomeDirectory(home);
    pf::Clock::instance().reset();
    pf::Files& files = pf::Files::instance();
    files.setResourceRoot(ARDELANE_RESOURCE_DIR);
    for (const char* path : {"data", "sound_bgm", "sound_effect", "images/god"}) files.addSearchPath(path);
    files.makeDirectory(files.writablePath());
    BaseLoadDataManager::clearDocumentCache();
    write("cld", "{\"data\":[{\"level\":1,\"weight\":1.0,\"levelup_weight\":1.0,\"skill_level\":1,"
                 "\"require_levelup_apple\":10,\"require_levelup_diamond\":0,\"require_levelup_time\":1.0},"
                 "{\"level\":2,\"weight\":1.5,\"levelup_weight\":1.0,\"skill_level\":1,"
                 "\"require_levelup_apple\":0,\"require_levelup_diamond\":0,\"require_levelup_time\":0}]}");
    write("dog", "{\"data\":[{\"level\":1,\"max_coin\":1000000,\"trainer_level\":3,\"fridge_level\":3,\"farm_level\":3,"
                 "\"levelup_chara_level\":0,\"require_levelup_chara_level\":0}]}");
    write("dlfar", "{\"data\":[{\"level\":1,\"max_value\":30,\"per_hour_value\":180,\"per_min_value\":3,"
                   "\"require_levelup_coin\":100,\"require_levelup_time\":1.0}]}");
    write("dlfid", "{\"data\":[{\"level\":1,\"storage\":500,\"require_levelup_coin\":100,\"require_levelup_apple\":10,"
                   "\"require_levelup_time\":5}]}");
    write("dlt", "{\"data\":[{\"level\":1,\"max_chara_level\":10,\"require_levelup_coin\":100,"
                 "\"require_levelup_apple\":10,\"require_levelup_time\":2}]}");
    write("figcon", "");
    UserDataManager* user = UserDataManager::getInstance();
    GodDataManager::getInstance()->setup();
    PlaySceneDataManager::getInstance()->setup();
    EdenSceneDataManager::getInstance()->setup();
    pf::KeyValueStore::instance().setBool("already_initialize", true);
    user->setup();
    TutorialManager* guide = TutorialManager::getInstance();
    guide->setCurrentRoute(TutorialManager::RouteEnd);
    for (int extra = 0; extra < TutorialManager::ExtraCount; ++extra) guide->setDoneExtraStatus(extra);
    const int64_t now = pf::Clock::instance().wallSeconds();
    for (int i = 0; i < 3; ++i) {
        user->addHasCharaId(1 + i, ConstEnum::CharaGrade(1));
        LevelUpDataManager::empty(i);
        LevelUpDataManager::start(i, 1 + i);
        TreeDataManager::setStartTime(i, now - 3600);
    }
    user->setConstructionFridge();
    registerNodeReaders({{"BatchNodeReader", BatchNodeReader::getInstance},
                         {"CoinNodeReader", CoinNodeReader::getInstance},
                         {"DiamondNodeReader", DiamondNodeReader::getInstance},
                         {"CrystalNodeReader", CrystalNodeReader::getInstance}});
}

EdenScene* runGarden() {
    pf::Stage& stage = pf::Stage::instance();
    pf::testing::resetStage();
    pf::Scene* scene = EdenScene::createScene();
    stage.run(scene);
    stage.step();
    pf::Trace::instance().clear();
    return scene->childCount() == 1 ? dynamic_cast<EdenScene*>(scene->children()[0]) : nullptr;
}

void BM_GardenFrameIdle(benchmark::State& state) {
    setUpWorld();
    EdenScene* eden = runGarden();
    if (eden == nullptr) {
        state.SkipWithError("the garden did not load");
        return;
    }
    pf::Stage& stage = pf::Stage::instance();
    for (int i = 0; i < 30; ++i) stage.step();
    for (auto _ : state) stage.step();
    pf::Trace::instance().clear();
}

void BM_GardenFramePinchWithStatusStep(benchmark::State& state) {
    setUpWorld();
    EdenScene* eden = runGarden();
    if (eden == nullptr) {
        state.SkipWithError("the garden did not load");
        return;
    }
    pf::Stage& stage = pf::Stage::instance();
    pf::Events& events = stage.events();
    for (int i = 0; i < 30; ++i) stage.step();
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
    state.counters["frame_budget_percent"] = frames > 0 ? 100 * total / frames / kFrameBudgetSeconds : 0;   // goal: 1
    pf::Trace::instance().clear();
}

void BM_GardenFirstEntry(benchmark::State& state) {
    setUpWorld();
    for (auto _ : state) {
        EdenScene* eden = runGarden();
        benchmark::DoNotOptimize(eden);
        pf::testing::resetStage();
        pf::ReleasePool::drain();
    }
}

void BM_GardenBareFileLoads(benchmark::State& state) {
    setUpWorld();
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

BENCHMARK(BM_GardenFrameIdle);
BENCHMARK(BM_GardenFramePinchWithStatusStep);
BENCHMARK(BM_GardenFirstEntry);
BENCHMARK(BM_GardenBareFileLoads);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv,
                                    {{"BM_GardenFramePinchWithStatusStep", "BM_GardenFrameIdle", 0},
                                     {"BM_GardenFirstEntry", "BM_GardenBareFileLoads", 3.0}});
}
