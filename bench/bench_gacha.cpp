// The gacha on the shipped files and tables:
//  - the staging of a ten-draw with ten new lives, from the egg flight to the fade back to the
//    garden, stepped frame by frame: the heaviest frame against the 16.7 ms budget (goal 5 %);
//  - the draw itself, lotGacha(Ten), for a player owning 300 lives, against the bare file and
//    store operations it performs (goal 2×);
//  - the collection with the shipped lives: opening it and turning each page, the heaviest
//    frame against the budget (goal 20 %).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchRatio.h"
#include "Gacha/CharaListModalLayer.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CustomPageView.h"
#include "Gacha/GachaFirstScene.h"
#include "Gacha/GachaSecondScene.h"
#include "Garden/EdenScene.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/RefCounted.h"
#include "events/Events.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scene/SpriteFrames.h"
#include "sched/Scheduler.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "time/Clock.h"
#include "time/Random.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

std::string home;

void setUpWorld() {
    if (!home.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "ardelane-bench-gacha-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    home = mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
    pf::KeyValueStore::instance().close();
    pf::setHomeDirectory(home);
    pf::Clock::instance().reset();
    pf::Files& files = pf::Files::instance();
    files.setResourceRoot(ARDELANE_RESOURCE_DIR);
    files.makeDirectory(files.writablePath());
    bench_game::launch();
    files.writeText(files.writablePath() + "dtg",
                    files.readText(files.resourceRoot() + "/server/vivane/gacha_table_data.json"));
    BaseLoadDataManager::clearDocumentCache();
    UserDataManager::getInstance()->reset();
    TutorialManager::getInstance()->setCurrentRoute(16);
}

pf::Scene* runEmpty() {
    pf::testing::resetStage();
    pf::Scene* scene = pf::Scene::create();
    pf::Stage::instance().run(scene);
    pf::Stage::instance().setDrawingEnabled(true);
    pf::Stage::instance().step();
    return scene;
}

// Steps one frame and keeps the heaviest.
void timedStep(double& heaviest) {
    const auto t0 = Clock::now();
    pf::Stage::instance().step();
    heaviest = std::max(heaviest, since(t0));
}

// The heaviest frame of a run; the figure is the least over the runs, so that a frame the
// shared machine happened to preempt does not stand for the game's own work.
void BM_TenDrawStaging(benchmark::State& state) {
    setUpWorld();
    double heaviest = 0, best = 1e9;
    int frames = 0;
    for (auto _ : state) {
        runEmpty();
        const std::vector<int> ids = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68};
        pf::Stage::instance().replaceScene(GachaFirstScene::createScene(ids, std::vector<bool>(10, false)));
        heaviest = 0;
        frames = 0;
        bool backHome = false;
        for (; frames < 60 * 120 && !backHome; ++frames) {
            timedStep(heaviest);
            pf::Scene* running = pf::Stage::instance().runningScene();
            pf::Node* root = running && !running->children().empty() ? running->children().front() : nullptr;
            if (dynamic_cast<EdenScene*>(root) != nullptr) backHome = true;
            auto* result = dynamic_cast<GachaSecondScene*>(root);
            if ((result != nullptr && (result->getState() == 1 || result->getState() == 3)) ||
                (frames > 0 && frames % 600 == 0)) {
                pf::Stage::instance().events().dispatchTouch(pf::TouchPhase::Began, 0, pf::Point(320, 300));
                pf::Stage::instance().events().dispatchTouch(pf::TouchPhase::Ended, 0, pf::Point(320, 300));
            }
        }
        best = std::min(best, heaviest);
    }
    state.counters["frames"] = frames;
    state.counters["heaviest_frame_budget_percent"] = 100 * best / kFrameBudgetSeconds;  // goal: at most 5
    pf::testing::resetStage();
    pf::ReleasePool::drain();
}
BENCHMARK(BM_TenDrawStaging)->Unit(benchmark::kMillisecond)->Iterations(5);

// The shipped lives and 228 more, each with its character row.
void ownThreeHundred() {
    UserDataManager* user = UserDataManager::getInstance();
    if (user->getHasCharaIds().size() >= 300) return;
    bench_game::ownLives(300, true);
    user->reset();
}

// Ten duplicates of grade 1 (roll 7000, life 1 + i), the guaranteed slot lifted to grade 5.
std::vector<uint32_t> tenRolls() {
    std::vector<uint32_t> rolls = {0};
    for (uint32_t i = 0; i < 10; ++i) {
        rolls.push_back(7000);
        rolls.push_back(i);
    }
    return rolls;
}

void BM_LotGachaTen(benchmark::State& state) {
    setUpWorld();
    ownThreeHundred();
    pf::Scene* scene = runEmpty();
    UserDataManager* user = UserDataManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        user->setCrystal(1000, false);
        pf::Random::system().script(tenRolls());
        EdenScene* garden = EdenScene::create();
        scene->addChild(garden);
        state.ResumeTiming();
        garden->lotGacha(ConstEnum::GachaMode::Ten);
        state.PauseTiming();
        garden->removeFromParent(true);
        pf::testing::resetStage();
        scene = runEmpty();
        pf::ReleasePool::drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LotGachaTen)->Unit(benchmark::kMicrosecond)->Iterations(60);

// What the draw cannot do without: for each life its owned-lives file read, a duplicate's
// cards written and flushed, then the price written and flushed.
void BM_LotGachaTenFilesAndStore(benchmark::State& state) {
    setUpWorld();
    ownThreeHundred();
    pf::KeyValueStore& store = pf::KeyValueStore::instance();
    int bronze = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            const int grade = i == 0 ? 5 : 1;
            const std::string file = "fh" + std::to_string(grade) + "ci";
            benchmark::DoNotOptimize(SaveStore::readIntList(SaveStore::filePath(UserDataFile::Dir, file, false)));
            store.setInt("has_ticket_3", ++bronze);
            store.flush();
        }
        store.setInt("has_crystal", 0);
        store.flush();
    }
}
BENCHMARK(BM_LotGachaTenFilesAndStore)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_CollectionOpenAndTurn(benchmark::State& state) {
    setUpWorld();
    double open = 0, heaviestTurn = 0, bestOpen = 1e9, bestTurn = 1e9;
    for (auto _ : state) {
        pf::Scene* scene = runEmpty();
        const auto t0 = Clock::now();
        CharaListModalLayer* dialog = CharaListModalLayer::create();
        scene->addChild(dialog);
        dialog->show();
        pf::Stage::instance().step();
        open = since(t0);
        CharaListPageView* list = dialog->getPageView();
        heaviestTurn = 0;
        for (int page = 1; list != nullptr && page < list->getPageCount(); ++page) {
            list->getPageView()->scrollToPage(page);
            for (int f = 0; f < 24; ++f) timedStep(heaviestTurn);
        }
        bestOpen = std::min(bestOpen, open);
        bestTurn = std::min(bestTurn, heaviestTurn);
    }
    state.counters["open_budget_percent"] = 100 * bestOpen / kFrameBudgetSeconds;        // goal: at most 20
    state.counters["turn_frame_budget_percent"] = 100 * bestTurn / kFrameBudgetSeconds;  // goal: at most 20
    pf::testing::resetStage();
    pf::ReleasePool::drain();
}
BENCHMARK(BM_CollectionOpenAndTurn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchratio::runAndReport(
        argc, argv, {{"BM_LotGachaTen/iterations:60", "BM_LotGachaTenFilesAndStore/iterations:60", 2.0}});
    pf::KeyValueStore::instance().close();
    if (!home.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    return rc;
}
