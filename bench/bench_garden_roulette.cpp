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
    std::string pattern = (std::filesystem::temp_directory_path() / "ardelane-bench-roulette-XXXXXX").string();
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
    files.writeText(files.writablePath() + "dtr",
                    files.readText(files.resourceRoot() + "/server/vivane/roulette_table_data.json"));
    EdenSceneDataManager::getInstance()->setIsFirstTimeRoulette();
    pf::testing::AndroidApp::instance().install();
    SDK::AdsManager::getInstance()->init();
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
    setUpWorld();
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
    wheel->onClick();   // started and never stopped: it turns for as long as the run lasts
    if (wheel->getState() != SpinModalLayer::Turning) {
        state.SkipWithError("the wheel did not start");
        return;
    }
    int64_t frames = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.step();
        if (++frames % 4096 == 0) pf::Trace::instance().clear();   // the ticks pile up records
    }
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                            static_cast<double>(frames > 0 ? frames : 1);
    state.counters["frame_budget_percent"] = 100 * perFrame / kFrameBudgetSeconds;   // goal: at most 0.5
    pf::Trace::instance().clear();
}

BENCHMARK(BM_GardenFrameIdle);
BENCHMARK(BM_GardenFrameWheelTurning);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv, {{"BM_GardenFrameWheelTurning", "BM_GardenFrameIdle", 0}});
}
