// The deck beside the fight: a battle frame with five deck lives all running timed skills and
// the boost on (goal: at most 1 % of the 16.7 ms frame budget, the timer steps' reads), and
// opening the deck-edit and the attack level-up panels with every life of the table owned
// (goal: at most 10 % each), then turning the grid's pages and scrolling the list twice
// round, with the node count after each round (equal: no growth). Each is printed as a ratio against an empty scene's step
// measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Battle/CharaNode.h"
#include "Battle/DeckCharaSelectNode.h"
#include "Battle/DeckLayer.h"
#include "Battle/PlayCharaSelectNode.h"
#include "Battle/PlayScene.h"
#include "Gacha/CharaListPageView.h"
#include "Manager/CharaTableDataManager.h"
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

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
const char* const kSearchPaths[] = {
    "data",          "tesmo_studio", "sound_bgm", "sound_effect", "images/share", "images/rare",
    "images/mid_boss", "images/god",  "images/enemy", "images/boss", "images/effect",
};
const float kLineX[] = {80, 200, 320, 440, 560};
const float kRowY[] = {660, 565, 470, 375, 280};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeCache(const std::string& name, const std::string& text) {
    pf::Files::instance().writeText(pf::Files::instance().writablePath() + name, text);
}

// A player after the tutorial at the fourth enemy of the first sin, one kind of life in the
// deck and on every cell. `weak`: the stage's enemies have 1 hit point.
void setUpWorld(bool weak) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ardelane-bench-deck-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const std::string home = mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
    pf::setLogToStderr(false);
    pf::KeyValueStore::instance().close();
    pf::setHomeDirectory(home);
    pf::Clock::instance().reset();
    pf::Files& files = pf::Files::instance();
    files.setResourceRoot(ARDELANE_RESOURCE_DIR);
    files.clearSearchPaths();
    for (const char* p : kSearchPaths) files.addSearchPath(p);
    files.makeDirectory(files.writablePath());
    BaseLoadDataManager::clearDocumentCache();
    const std::string server = std::string(ARDELANE_RESOURCE_DIR) + "/server/vivane/";
    writeCache("dog", slurp(server + "god_level_data.json"));
    writeCache("dtm", slurp(server + "mission_table_data.json"));
    writeCache("dtbl", slurp(server + "login_bonus_table_data.json"));
    std::string stage = slurp(server + "stage_1_table_data.json");
    if (weak) {
        std::string out;
        size_t at = 0;
        for (size_t p; (p = stage.find("\"hp\": \"", at)) != std::string::npos;) {
            const size_t end = stage.find('"', p + 7);
            out += stage.substr(at, p - at) + "\"hp\": \"1";
            at = end;
        }
        stage = out + stage.substr(at);
    }
    writeCache("dtst1", stage);

    UserDataManager* user = UserDataManager::getInstance();
    if (user->isSetup()) user->resetData_debug();
    GodDataManager::getInstance()->setup();
    PlaySceneDataManager::getInstance()->setup();
    user->setup();
    TutorialManager::getInstance()->debug_allEnd();
    LoginBonusTableDataManager::getInstance()->onGetLoginBonus();
    user->addRouteTsumi(ConstEnum::Tsumi(1));
    user->setCurrentTsumi(ConstEnum::Tsumi(1));
    user->setCurrentStageId(1);
    user->setCurrentSubStageId(1);
    user->setCurrentEnemyCountInStage(4);
    const int id = user->getHasCharaIds()[0].toInt();
    user->setDeck(pf::ValueList{pf::Value(id), pf::Value(0), pf::Value(0), pf::Value(0), pf::Value(0)});
    pf::ValueDict field;
    for (int r = 0; r < 5; ++r)
        for (int l = 0; l < 5; ++l) field[PlaySceneDataManager::getFieldCharaIdKey(Column(r, l))] = pf::Value(id);
    PlaySceneDataManager::getInstance()->setFieldCharaIds(field);

    pf::SceneLoader::clearReaders();
    pf::SceneLoader::registerReader("CoinNodeReader", CoinNodeReader::getInstance);
    pf::SceneLoader::registerReader("CrystalNodeReader", CrystalNodeReader::getInstance);
    pf::SceneLoader::registerReader("DiamondNodeReader", DiamondNodeReader::getInstance);
    pf::SceneLoader::registerReader("BatchNodeReader", BatchNodeReader::getInstance);
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");
}

PlayScene* enterBattle(int frames) {
    pf::Stage& stage = pf::Stage::instance();
    pf::testing::resetStage();
    stage.run(PlayScene::createScene());
    for (int i = 0; i < frames; ++i) stage.step();
    pf::Scene* scene = stage.runningScene();
    return scene && scene->childCount() ? dynamic_cast<PlayScene*>(scene->children().front()) : nullptr;
}

double timed(const std::function<void()>& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

size_t nodeCount(pf::Node* node) {
    size_t n = 1;
    for (pf::Node* child : node->children()) n += nodeCount(child);
    return n;
}

// Five deck lives of the table's first ones, every one owned.
void ownEveryLife() {
    UserDataManager* user = UserDataManager::getInstance();
    for (const pf::Value& v : CharaTableDataManager::getInstance()->getCharaIds()) {
        const int id = v.toInt();
        user->addHasCharaId(id, CharaTableDataManager::getInstance()->getData(id).grade);
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    pf::Stage& stage = pf::Stage::instance();
    pf::testing::resetStage();
    stage.run(pf::Scene::create());
    stage.step();
    for (auto _ : state) state.SetIterationTime(timed([&] { stage.step(); }));
}

void BM_SkillsAndBoostFrame(benchmark::State& state) {
    setUpWorld(false);
    ownEveryLife();
    UserDataManager* user = UserDataManager::getInstance();
    const pf::ValueList owned = user->getHasCharaIds();
    pf::ValueList deck;
    for (size_t i = 0; i < 5; ++i) deck.push_back(owned[i]);
    user->setDeck(deck);
    for (const pf::Value& v : deck) user->useCharaSkill(v.toInt());
    PlaySceneDataManager::getInstance()->startBoost();
    PlayScene* play = enterBattle(20);
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // A skill that ran out starts again outside the measured step: all five keep running.
        for (const pf::Value& v : deck)
            if (!user->getCharaData(v.toInt()).useSkill) user->useCharaSkill(v.toInt());
        const double t = timed([] { pf::Stage::instance().step(); });
        state.SetIterationTime(t);
        total += t;
        ++frames;
    }
    int running = 0;
    for (const pf::Value& v : deck) running += user->getCharaData(v.toInt()).useSkill ? 1 : 0;
    state.counters["skills_running"] = running;
    state.counters["boost"] = PlaySceneDataManager::getInstance()->usingBoost() ? 1 : 0;
    state.counters["lives"] = static_cast<double>(play->getFieldCharas().size());
    state.counters["frame_budget_percent"] = frames ? 100 * total / frames / kFrameBudgetSeconds : 0;   // goal: <= 1
}

template <bool kDeck>
void BM_OpenPanel(benchmark::State& state) {
    setUpWorld(false);
    ownEveryLife();
    PlayScene* play = enterBattle(20);
    DeckLayer* bar = play->getDeckLayer();
    pf::Stage& stage = pf::Stage::instance();
    double total = 0;
    int64_t opened = 0;
    size_t before = 0, after = 0;
    for (auto _ : state) {
        const double t = timed([&] {
            if (kDeck) bar->showDeckCharaSelectNode(true, true); else bar->showLevelUpCharaSelectNode(true, true);
            stage.step();
        });
        state.SetIterationTime(t);
        total += t;
        ++opened;
        pf::Node* list = bar->getListContainer()->childByTag(DeckLayer::kListTag);
        for (int i = 0; i < 60; ++i) {
            if (i == 30) before = nodeCount(list);
            if (auto* deck = dynamic_cast<DeckCharaSelectNode*>(list)) {
                if (CharaListPageView* pages = deck->getPageView()) pages->drawPage(i % std::max(1, pages->getPageCount()));
            } else if (auto* levelUp = dynamic_cast<PlayCharaSelectNode*>(list)) {
                levelUp->getTableView()->setOffset(pf::Point(0.f, -40.f * static_cast<float>(i)));
            }
            stage.step();
        }
        after = nodeCount(list);
        bar->hideCharaSelectNode();
        stage.step();
    }
    state.counters["lives"] = static_cast<double>(UserDataManager::getInstance()->getHasCharaIds().size());
    state.counters["nodes_after_one_round"] = static_cast<double>(before);
    state.counters["nodes_after_two_rounds"] = static_cast<double>(after);
    state.counters["frame_budget_percent"] = opened ? 100 * total / opened / kFrameBudgetSeconds : 0;   // goal: <= 10
}

BENCHMARK(BM_EmptyFrame)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_SkillsAndBoostFrame)->UseManualTime()->Iterations(2000);
BENCHMARK_TEMPLATE(BM_OpenPanel, true)->Name("BM_OpenDeckPanel")->UseManualTime()->Iterations(20);
BENCHMARK_TEMPLATE(BM_OpenPanel, false)->Name("BM_OpenLevelUpPanel")->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv, {{"BM_SkillsAndBoostFrame/iterations:2000/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0},
                                                 {"BM_OpenDeckPanel/iterations:20/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0},
                                                 {"BM_OpenLevelUpPanel/iterations:20/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0}});
}
