// The battle benchmarks' shared world: a player after the tutorial in the first sin with one kind
// of life in the deck and on every cell, entered on a headless stage.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Battle/CharaNode.h"
#include "Battle/PlayScene.h"
#include "BenchHome.h"
#include "BenchRatio.h"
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

namespace battle_bench {

// Builds the state a battle benchmark needs, enters the battle and times its frames. setUpWorld
// makes a new home, fills it with table files and puts the data managers into a known position;
// enterBattle then runs the battle scene on the stage, and timedFrames steps that same stage once
// per iteration. The state lives in process-wide singletons, so the world has to be set up before
// the scene is created. timeEmptyFrames needs no such world and times a bare scene for comparison.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
inline const char* const kSearchPaths[] = {
    "data",       "tesmo_studio", "sound_bgm",   "sound_effect",  "images/share", "images/rare", "images/mid_boss",
    "images/god", "images/enemy", "images/boss", "images/effect",
};
// Positions of the 5 by 5 field: lines lie 120 apart and rows 95 apart, row 0 having the largest
// y. The battle benchmarks add 30 to a row's y before touching, so row 4 is touched at 280 + 30 =
// 310.
inline const float kLineX[] = {80, 200, 320, 440, 560};
inline const float kRowY[] = {660, 565, 470, 375, 280};

// A path that cannot be opened gives an empty string, not an error.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeCache(const std::string& name, const std::string& text) {
    bench_home::writeFile(name, text);
}

// A player after the tutorial at the fourth enemy of the first sin, one kind of life in the
// deck and on every cell. `weak`: the stage's enemies have 1 hit point.
inline void setUpWorld(bool weak, const char* tag) {
    bench_home::freshHome(tag);
    pf::Files& files = pf::Files::instance();
    files.clearSearchPaths();
    for (const char* p : kSearchPaths) files.addSearchPath(p);
    // The home is new and empty, so its writable folder is made before the tables go into it.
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
        // The search text is 7 characters long, so p + 7 is where the value starts and end is its
        // closing quote. Copying resumes at that quote: "hp": "350" becomes "hp": "1" followed by
        // the old quote. The match is exact, so an entry spaced differently keeps its hit points.
        for (size_t p; (p = stage.find("\"hp\": \"", at)) != std::string::npos;) {
            const size_t end = stage.find('"', p + 7);
            out += stage.substr(at, p - at) + "\"hp\": \"1";
            at = end;
        }
        stage = out + stage.substr(at);
    }
    writeCache("dtst1", stage);

    UserDataManager* user = UserDataManager::getInstance();
    // The manager outlives a benchmark, so a later set-up in the same process resets the player
    // left by the earlier one.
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
    // Needs setup() to have left at least one owned life; this id fills deck slot 0 and all 25
    // cells.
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

// Answers null when no scene is running, the scene is empty or its first child is not a PlayScene.
// The frames stepped here are not timed.
inline PlayScene* enterBattle(int frames) {
    pf::Stage& stage = pf::Stage::instance();
    pf::testing::resetStage();
    stage.run(PlayScene::createScene());
    for (int i = 0; i < frames; ++i) stage.step();
    pf::Scene* scene = stage.runningScene();
    return scene && scene->childCount() ? dynamic_cast<PlayScene*>(scene->children().front()) : nullptr;
}

inline double timed(const std::function<void()>& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The baseline the frame benchmarks are measured against: a frame of an empty stage.
inline void timeEmptyFrames(benchmark::State& state) {
    pf::Stage& stage = pf::Stage::instance();
    pf::testing::resetStage();
    stage.run(pf::Scene::create());
    // The first step after the scene is run stays outside the timing.
    stage.step();
    for (auto _ : state) state.SetIterationTime(timed([&] { stage.step(); }));
}

// Steps one frame per iteration, timing each, and answers the mean frame as a share of the
// 16.7 ms budget, in per cent.
inline double timedFrames(benchmark::State& state) {
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const double t = timed([] { pf::Stage::instance().step(); });
        state.SetIterationTime(t);
        total += t;
        ++frames;
    }
    // For example, 2000 frames taking 0.5 s in all average 0.00025 s, which is 1.5 per cent of
    // 1/60 s. With no iterations the answer is 0, which avoids a division by zero.
    return frames ? 100 * total / static_cast<double>(frames) / kFrameBudgetSeconds : 0;
}

}  // namespace battle_bench
