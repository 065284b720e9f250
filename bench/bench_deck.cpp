// The deck beside the fight: a battle frame with five deck lives all running timed skills and
// the boost on (goal: at most 1 % of the 16.7 ms frame budget, the timer steps' reads), and
// opening the deck-edit and the attack level-up panels with every life of the table owned
// (goal: at most 10 % each), then turning the grid's pages and scrolling the list twice
// round, with the node count after each round (equal: no growth). Each is printed as a ratio against an empty scene's
// step measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Battle/CharaNode.h"
#include "Battle/DeckCharaSelectNode.h"
#include "Battle/DeckLayer.h"
#include "Battle/PlayCharaSelectNode.h"
#include "Battle/PlayScene.h"
#include "BattleBenchWorld.h"
#include "BenchRatio.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Gacha/CharaListPageView.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/CharaTableDataManager.h"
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
using namespace battle_bench;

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
    timeEmptyFrames(state);
}

void BM_SkillsAndBoostFrame(benchmark::State& state) {
    setUpWorld(false, "deck");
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
    state.counters["frame_budget_percent"] = frames ? 100 * total / frames / kFrameBudgetSeconds : 0;  // goal: <= 1
}

template <bool kDeck>
void BM_OpenPanel(benchmark::State& state) {
    setUpWorld(false, "deck");
    ownEveryLife();
    PlayScene* play = enterBattle(20);
    DeckLayer* bar = play->getDeckLayer();
    pf::Stage& stage = pf::Stage::instance();
    double total = 0;
    int64_t opened = 0;
    size_t before = 0, after = 0;
    for (auto _ : state) {
        const double t = timed([&] {
            if (kDeck)
                bar->showDeckCharaSelectNode(true, true);
            else
                bar->showLevelUpCharaSelectNode(true, true);
            stage.step();
        });
        state.SetIterationTime(t);
        total += t;
        ++opened;
        pf::Node* list = bar->getListContainer()->childByTag(DeckLayer::kListTag);
        for (int i = 0; i < 60; ++i) {
            if (i == 30) before = nodeCount(list);
            if (auto* deck = dynamic_cast<DeckCharaSelectNode*>(list)) {
                if (CharaListPageView* pages = deck->getPageView())
                    pages->drawPage(i % std::max(1, pages->getPageCount()));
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
    state.counters["frame_budget_percent"] = opened ? 100 * total / opened / kFrameBudgetSeconds : 0;  // goal: <= 10
}

BENCHMARK(BM_EmptyFrame)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_SkillsAndBoostFrame)->UseManualTime()->Iterations(2000);
BENCHMARK_TEMPLATE(BM_OpenPanel, true)->Name("BM_OpenDeckPanel")->UseManualTime()->Iterations(20);
BENCHMARK_TEMPLATE(BM_OpenPanel, false)->Name("BM_OpenLevelUpPanel")->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(
        argc, argv,
        {{"BM_SkillsAndBoostFrame/iterations:2000/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0},
         {"BM_OpenDeckPanel/iterations:20/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0},
         {"BM_OpenLevelUpPanel/iterations:20/manual_time", "BM_EmptyFrame/iterations:2000/manual_time", 0}});
}
