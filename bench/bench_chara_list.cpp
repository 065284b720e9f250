// The life list of 300 owned lives: building it (the frame file, the table and its first
// rows) and scrolling it from the first row to the last, one frame step at a time, as a
// percentage of the 16.7 ms frame budget. Each figure also comes as a ratio against the same
// screen standing still in the same run; the table's free list and the live nodes are
// reported to show that scrolling does not grow them.
//
// The garden's list for the level-up machines (its rows from their scene file, each with the
// level's multiplier, wait, prices and the one button that fits) is measured against the
// same base list with the same 300 lives: building it and one scroll frame that brings a new
// row into view. Goal: at most 1.3 times the base list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchRatio.h"
#include "Framework/BaseCharaSelectNode.h"
#include "Garden/EdenCharaSelectNode.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "base/Home.h"
#include "base/RefCounted.h"
#include "base/Value.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "time/Clock.h"
#include "ui/Text.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kLives = 300;

class Row : public BaseCharaSelectCellLayer {
public:
    static Row* create() { return pf::createObject<Row>(); }
    bool init() override {
        if (!BaseCharaSelectCellLayer::init()) return false;
        setContentSize(CellSize);
        for (const char* name : {"name_text", "level", "skill_level", "skill_desc", "skill_count"}) {
            pf::ui::Text* t = pf::ui::Text::create("", "fonts/logotypejp_mp_m_1.1.ttf", 20);
            t->setName(name);
            addChild(t);
        }
        pf::Sprite* chara = pf::Sprite::create();
        chara->setName("chara");
        addChild(chara);
        pf::Node* stars = pf::Node::create();
        stars->setName("stars");
        for (int i = 0; i < 7; ++i) {
            pf::Node* star = pf::Node::create();
            star->setName("star_" + std::to_string(i));
            stars->addChild(star);
        }
        addChild(stars);
        pf::Node* button = pf::Node::create();
        button->setName("btn_levelup");
        button->setContentSize(pf::Size(100, 80));
        button->setPosition(540, 87);
        addChild(button);
        return true;
    }
};

class List : public BaseCharaSelectNode {
public:
    static List* create() { return pf::createObject<List>(); }
    BaseCharaSelectCellLayer* createCellNode() override { return Row::create(); }
};

void write(const std::string& name, const std::string& text) {
    bench_home::writeFile(name, text);
}

// A fresh install owning 300 lives of three grades.
std::string setUpWorld() {
    const std::string home = bench_home::freshHome("list");
    pf::Files::instance().makeDirectory(pf::Files::instance().writablePath());
    BaseLoadDataManager::clearDocumentCache();

    pf::ValueDict byGrade;
    pf::ValueList all;
    for (int id = 1; id <= kLives; ++id) {
        const int grade = id % 3 + 1;
        write("ctd" + std::to_string(id), "{\"id\":" + std::to_string(id) + ",\"name\":\"life" + std::to_string(id) +
                                              "\",\"gacha_type_id\":" + std::to_string(grade) +
                                              ",\"chara_type_id\":1,\"suicide_type\":1,\"skill_type_id\":1,"
                                              "\"attribute_type_id\":" +
                                              std::to_string(id % 3 + 1) + ",\"attack\":7}");
        all.emplace_back(id);
    }
    for (int g = 1; g <= 3; ++g) {
        pf::ValueList ids;
        for (int id = 1; id <= kLives; ++id)
            if (id % 3 + 1 == g) ids.emplace_back(id);
        byGrade["g" + std::to_string(g)] = pf::Value(ids);
    }
    pf::Files::instance().writePlist(pf::Files::instance().writablePath() + "drib", byGrade);
    pf::Files::instance().writePlist(pf::Files::instance().writablePath() + "fjafo", all);
    write("cld",
          "{\"data\":[{\"level\":1,\"weight\":1.0,\"levelup_weight\":1.0,\"skill_level\":1,"
          "\"require_levelup_apple\":1,\"require_levelup_diamond\":0,\"require_levelup_time\":1.0}]}");
    std::string attack = "{\"level\":1";
    for (int t = 1; t <= 3; ++t)
        attack += ",\"weight_" + std::to_string(t) + "\":1.0,\"level_up_value_" + std::to_string(t) + "\":0.5";
    for (int g = 1; g <= 7; ++g) attack += ",\"require_levelup_coin_" + std::to_string(g) + "\":10";
    write("dla", "{\"data\":[" + attack + "}]}");
    std::string skill =
        "{\"id\":1,\"name\":\"s\",\"desc\":\"%f\",\"effect\":\"attack_2\",\"levelup_target\":\"charge\",\"charge\":99";
    for (int level = 1; level <= 10; ++level)
        skill += ",\"level_" + std::to_string(level) + "\":" + std::to_string(level * 10);
    write("dts", "{\"data\":[" + skill + "}]}");
    write("dog",
          "{\"data\":[{\"level\":1,\"max_coin\":1000000,\"trainer_level\":3,\"fridge_level\":3,\"farm_level\":3,"
          "\"levelup_chara_level\":0,\"require_levelup_chara_level\":0}]}");
    // The machine building lets lives up to level 10 in, so every row shows its prices.
    write("dlt",
          "{\"data\":[{\"level\":1,\"max_chara_level\":10,\"require_levelup_coin\":100,"
          "\"require_levelup_apple\":10,\"require_levelup_time\":2}]}");
    write("figcon", "");
    // The lives' ball pictures, so that binding a row reads a real picture.
    std::string picture;
    pf::Files::instance().readFile("images/header/header_coin_max.png", picture);
    for (int id = 1; id <= kLives; ++id) {
        const std::string dir = home + "/res/images/chara/" + std::to_string(id);
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/ball.png", std::ios::binary) << picture;
    }
    pf::Files::instance().addSearchPath(home + "/res");
    // The game's own folder of shipped tables, as the application adds it at launch (the
    // abilities' table among them), so no lookup walks the search paths for a missing file.
    pf::Files::instance().addSearchPath("data");

    UserDataManager* user = UserDataManager::getInstance();
    if (user->isSetup()) user->resetData_debug();
    GodDataManager::getInstance()->setup();
    PlaySceneDataManager::getInstance()->setup();
    pf::KeyValueStore::instance().setBool("already_initialize", true);
    user->setup();
    for (int id = 1; id <= kLives; ++id) user->addHasCharaId(id, static_cast<ConstEnum::CharaGrade>(id % 3 + 1));
    return home;
}

pf::Scene* runEmpty() {
    pf::Stage& stage = pf::Stage::instance();
    pf::testing::resetStage();
    pf::Scene* scene = pf::Scene::create();
    stage.run(scene);
    stage.setDrawingEnabled(true);
    stage.step();
    return scene;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_CharaListBuildAndScroll(benchmark::State& state) {
    const std::string home = setUpWorld();
    pf::Stage& stage = pf::Stage::instance();
    double build = 0, scroll = 0, still = 0;
    int frames = 0;
    size_t freeCells = 0;
    int64_t nodesAtTop = 0, nodesAtBottom = 0;  // at the first row before and after a second trip
    for (auto _ : state) {
        pf::Scene* scene = runEmpty();
        auto t0 = std::chrono::steady_clock::now();
        List* list = List::create();
        list->setPosition(320, 568);
        scene->addChild(list);
        stage.step();
        build = seconds(t0);

        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 60; ++i) stage.step();
        still = seconds(t0) / 60;

        CharaSelectTableView* table = list->getTableView();
        frames = 0;
        t0 = std::chrono::steady_clock::now();
        while (table->percentY() < 100.f && frames < 10000) {
            table->scrollBy(pf::Point(0, 40));
            stage.step();
            ++frames;
        }
        scroll = seconds(t0) / (frames > 0 ? frames : 1);
        freeCells = table->freeCellCount();
        // A second trip through the list from the first row: back at the top the same rows
        // are in view and the free list holds its one cell, so any difference is growth.
        table->jumpToTop();
        stage.step();
        nodesAtTop = pf::Node::liveCount();
        for (int i = 0; i < frames && table->percentY() < 100.f; ++i) {
            table->scrollBy(pf::Point(0, 40));
            stage.step();
        }
        table->jumpToTop();
        stage.step();
        nodesAtBottom = pf::Node::liveCount();
    }
    state.counters["build_budget_percent"] = 100 * build / kFrameBudgetSeconds;
    state.counters["scroll_frame_budget_percent"] = 100 * scroll / kFrameBudgetSeconds;  // goal: at most 10
    state.counters["scroll_ratio_vs_still"] = still > 0 ? scroll / still : 0;
    state.counters["scroll_frames"] = frames;
    state.counters["free_cells_at_bottom"] = static_cast<double>(freeCells);
    state.counters["live_node_growth"] = static_cast<double>(nodesAtBottom - nodesAtTop);
    pf::testing::resetStage();
    pf::ReleasePool::drain();
    pf::KeyValueStore::instance().close();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_CharaListBuildAndScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

void tearDownWorld(const std::string& home) {
    pf::testing::resetStage();
    pf::ReleasePool::drain();
    pf::KeyValueStore::instance().close();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

// Builds the list on an empty screen, then one frame that scrolls it by a row, so a new row
// is made. Only the list's own work is timed.
template <class L>
void buildAndScrollFrame(benchmark::State& state) {
    const std::string home = setUpWorld();
    pf::Stage& stage = pf::Stage::instance();
    size_t rows = 0;
    int64_t nodesAfterFirst = -1;
    for (auto _ : state) {
        state.PauseTiming();
        pf::Scene* scene = runEmpty();
        state.ResumeTiming();
        L* list = L::create();
        list->setPosition(320, 568);
        scene->addChild(list);
        stage.step();
        list->getTableView()->scrollBy(pf::Point(0, BaseCharaSelectCellLayer::CellSize.height));
        stage.step();
        rows = list->getCharaIds().size();
        state.PauseTiming();
        pf::testing::resetStage();
        pf::ReleasePool::drain();
        if (nodesAfterFirst < 0) nodesAfterFirst = pf::Node::liveCount();
        state.ResumeTiming();
    }
    state.counters["lives"] = static_cast<double>(rows);
    // Nodes still alive after the last round beyond those after the first: what a round leaves.
    state.counters["live_node_growth"] = static_cast<double>(pf::Node::liveCount() - nodesAfterFirst);
    tearDownWorld(home);
}

void BM_BaseListBuildAndScrollFrame(benchmark::State& state) {
    buildAndScrollFrame<List>(state);
}
void BM_MachineListBuildAndScrollFrame(benchmark::State& state) {
    buildAndScrollFrame<EdenCharaSelectNode>(state);
}
BENCHMARK(BM_BaseListBuildAndScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MachineListBuildAndScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv,
                                    {{"BM_MachineListBuildAndScrollFrame", "BM_BaseListBuildAndScrollFrame", 1.3}});
}
