// Opening the daily missions with 20 missions and the help list with 50 questions, each
// against the bare cost of its panel: loading the panel file and cloning its row template
// as many times, measured in the same run (goal: at most 3 times).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Framework/BaseMenuModalNode.h"
#include "Garden/HelpScene.h"
#include "Garden/MissionModalLayer.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/MissionTableData.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/RefCounted.h"
#include "base/Value.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "time/Calendar.h"
#include "time/Clock.h"
#include "ui/ListView.h"

namespace {

// Each count sets both the rows the World writes to its table and the clones the bare run makes,
// so the two sides of a ratio handle equally many rows.
constexpr int kMissions = 20;
constexpr int kQuestions = 50;

// Shared ground for the four benchmarks: a throwaway home folder, the two tables written into it,
// the managers set up and an empty scene running. The tables are written before the managers'
// setup and before a panel is opened.
struct World {
    std::string home;
    pf::Scene* scene = nullptr;

    World() {
        // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
        // pattern.
        std::string pattern = (std::filesystem::temp_directory_path() / "ardelane-bench-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        home = mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
        // The store is closed across the change of home, so that it is reopened under the
        // temporary folder.
        pf::KeyValueStore::instance().close();
        pf::setHomeDirectory(home);
        pf::KeyValueStore::instance().reopen();
        pf::Clock::instance().reset();
        pf::Files& files = pf::Files::instance();
        files.setResourceRoot(ARDELANE_RESOURCE_DIR);
        files.addSearchPath("data");
        files.addSearchPath("images");
        files.makeDirectory(files.writablePath());
        BaseLoadDataManager::clearDocumentCache();
        pf::SpriteFrames::instance().addSheet("images/common/common.plist");

        // The date goes in as raw tm fields: the year counts from 1900 and the month from 0, so
        // March 2024 is stored as 124 and 2.
        const std::tm now = pf::Calendar::localTime(pf::Clock::instance().wallSeconds());
        pf::ValueList missions;
        for (int i = 0; i < kMissions; ++i) {
            // For i = 3 this gives "m3", "enemy_13" and a last argument of 13, with a currentCount
            // of 3: the count stays ten below that argument in every row.
            MissionTableData m(ConstEnum::BounusItemType::Coin, "m" + std::to_string(i), "敵を%s体倒そう",
                               "enemy_" + std::to_string(10 + i), 100, 10 + i);
            m.currentCount = i;
            m.year = now.tm_year;
            m.month = now.tm_mon;
            m.day = now.tm_mday;
            missions.push_back(pf::Value(m.convertValueMap()));
        }
        files.writePlist(files.writablePath() + "dtmaf", missions);
        std::string help;
        // The comma goes before every entry but the first, since JSON allows none after the last.
        for (int i = 1; i <= kQuestions; ++i)
            help += std::string(i > 1 ? "," : "") + "{\"id\":" + std::to_string(i) + ",\"question\":\"質問" +
                    std::to_string(i) + "はなんですか？\",\"answer\":\"答え\"}";
        files.writeText(files.writablePath() + "dth", "{\"data\":[" + help + "]}");

        UserDataManager* user = UserDataManager::getInstance();
        if (user->isSetup()) user->resetData_debug();
        GodDataManager::getInstance()->setup();
        user->setup();

        // The step gets the scene running before BM_HelpOpen adds the help screen to it.
        pf::Stage& stage = pf::Stage::instance();
        pf::testing::resetStage();
        scene = pf::Scene::create();
        stage.run(scene);
        stage.step();
    }
    // Nodes go before the store closes, and the folder last. The error_code overload keeps a
    // failed removal from throwing out of a destructor.
    ~World() {
        pf::testing::resetStage();
        pf::ReleasePool::drain();
        pf::KeyValueStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
};

// Built on the first call, which each benchmark makes ahead of its loop, so the setup is never
// timed.
World& world() {
    static World w;
    return w;
}

// The panel file and as many clones of its row template as the dialog makes.
void loadAndClone(const char* file, const char* list, const char* row, pf::Node* (*holder)(pf::Node*), int count) {
    pf::Node* root = pf::SceneLoader::load(file);
    if (root == nullptr) return;
    // Holds the root while its children are used; the matching release leaves it to the caller's
    // drain.
    root->retain();
    // A child of another type casts to null; then nothing is cloned and the time covers the load
    // alone.
    auto* view = dynamic_cast<pf::ui::ListView*>(holder(root)->childByName(list));
    auto* rowTemplate = dynamic_cast<pf::ui::Widget*>(holder(root)->childByName(row));
    if (view != nullptr && rowTemplate != nullptr)
        for (int i = 0; i < count; ++i) view->appendItem(rowTemplate);
    root->release();
}

// The holder for panels whose list and row template sit directly under the root.
pf::Node* itself(pf::Node* n) {
    return n;
}

void BM_MissionsBare(benchmark::State& state) {
    world();
    // Registered by hand because the panel is loaded directly here, without
    // MissionModalLayer::create().
    pf::SceneLoader::registerReader("BaseMenuModalNodeReader", BaseMenuModalNodeReader::getInstance);
    for (auto _ : state) {
        loadAndClone("nodes/menu_modal/MissionModalNode.csb", "list_view", "list_item", itself, kMissions);
        // Draining inside the loop frees each round's nodes, so their destruction counts on both
        // sides and memory does not pile up.
        pf::ReleasePool::drain();
    }
}
BENCHMARK(BM_MissionsBare)->Unit(benchmark::kMicrosecond);

void BM_MissionsOpen(benchmark::State& state) {
    world();
    for (auto _ : state) {
        // The dialog is never added to a scene: only its creation and release are timed.
        MissionModalLayer* d = MissionModalLayer::create();
        benchmark::DoNotOptimize(d);
        pf::ReleasePool::drain();
    }
}
BENCHMARK(BM_MissionsOpen)->Unit(benchmark::kMicrosecond);

void BM_HelpBare(benchmark::State& state) {
    world();
    pf::SceneLoader::registerReader("HelpSceneReader", HelpSceneReader::getInstance);
    for (auto _ : state) {
        loadAndClone("scenes/HelpScene.csb", "list_view", "list_item", itself, kQuestions);
        pf::ReleasePool::drain();
    }
}
BENCHMARK(BM_HelpBare)->Unit(benchmark::kMicrosecond);

void BM_HelpOpen(benchmark::State& state) {
    World& w = world();
    pf::SceneLoader::registerReader("HelpSceneReader", HelpSceneReader::getInstance);
    for (auto _ : state) {
        pf::Node* help = pf::SceneLoader::load("scenes/HelpScene.csb");
        w.scene->addChild(help);  // the list is filled on entry
        // Taking the screen out again leaves the shared scene empty for the next round.
        help->removeFromParent(true);
        pf::ReleasePool::drain();
    }
}
BENCHMARK(BM_HelpOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Each entry names the measured benchmark, its base and the highest ratio: a bare cost of 200
    // µs allows 600 µs. The names are plain strings and must follow any renaming of the functions.
    return benchratio::runAndReport(argc, argv,
                                    {{"BM_MissionsOpen", "BM_MissionsBare", 3.0}, {"BM_HelpOpen", "BM_HelpBare", 3.0}});
}
