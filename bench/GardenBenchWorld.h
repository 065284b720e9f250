// The garden benchmarks' shared world, entered on a headless stage.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "BenchHome.h"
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

namespace garden_bench {

// Prepares a garden with work in progress and puts its screen on the stage for the benchmarks.
// setUpWorld writes small level tables into a new home, sets up the data managers and then starts
// the machines, trees and storehouse upgrade through them. It has to run before runGarden, which
// can be called repeatedly and starts from a reset stage each time. The managers' data is shared
// by those calls and is not rebuilt between them.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Writes below the current home's writable folder, so the home must be set first.
inline void write(const std::string& name, const std::string& text) {
    bench_home::writeFile(name, text);
}

// Set up once per program (true the first time): a fresh install past the tutorial: three owned lives working in the
// three machines, the trees full, the storehouse being upgraded.
inline bool setUpWorld(const char* tag) {
    // One flag serves the whole program: a later call changes nothing, even with another tag, and
    // answers false.
    static bool done = false;
    if (done) return false;
    done = true;
    bench_home::freshHome(tag);
    pf::Files& files = pf::Files::instance();
    bench_game::launch();
    files.makeDirectory(files.writablePath());
    BaseLoadDataManager::clearDocumentCache();
    // The tables are written before the managers' setup() calls below, and after the document
    // cache is cleared.
    write("cld",
          "{\"data\":[{\"level\":1,\"weight\":1.0,\"levelup_weight\":1.0,\"skill_level\":1,"
          "\"require_levelup_apple\":10,\"require_levelup_diamond\":0,\"require_levelup_time\":1.0},"
          "{\"level\":2,\"weight\":1.5,\"levelup_weight\":1.0,\"skill_level\":1,"
          "\"require_levelup_apple\":0,\"require_levelup_diamond\":0,\"require_levelup_time\":0}]}");
    write("dog",
          "{\"data\":[{\"level\":1,\"max_coin\":1000000,\"trainer_level\":3,\"fridge_level\":3,\"farm_level\":3,"
          "\"levelup_chara_level\":0,\"require_levelup_chara_level\":0}]}");
    write("dlfar",
          "{\"data\":[{\"level\":1,\"max_value\":30,\"per_hour_value\":180,\"per_min_value\":3,"
          "\"require_levelup_coin\":100,\"require_levelup_time\":1.0}]}");
    write("dlfid",
          "{\"data\":[{\"level\":1,\"storage\":500,\"require_levelup_coin\":100,\"require_levelup_apple\":10,"
          "\"require_levelup_time\":5}]}");
    write("dlt",
          "{\"data\":[{\"level\":1,\"max_chara_level\":10,\"require_levelup_coin\":100,"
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
    // The extra guides have their own status apart from the main route, so each one is marked done
    // as well.
    for (int extra = 0; extra < TutorialManager::ExtraCount; ++extra) guide->setDoneExtraStatus(extra);
    // Taken from the game's clock, which freshHome has reset, so that the start times below are on
    // the same time base as the game.
    const int64_t now = pf::Clock::instance().wallSeconds();
    // The index i names both a machine and a tree, while life ids start at 1: machine 0 gets life
    // 1 and machine 2 gets life 3. Each life is made an owned one before its machine starts.
    for (int i = 0; i < 3; ++i) {
        user->addHasCharaId(1 + i, ConstEnum::CharaGrade(1));
        LevelUpDataManager::empty(i);
        LevelUpDataManager::start(i, 1 + i);
        // An hour back: at the 3 per minute of the dlfar table that makes 180, far above its
        // max_value of 30.
        TreeDataManager::setStartTime(i, now - 3600);
    }
    user->setConstructionFridge();
    return true;
}

// The garden screen run on an empty stage after one frame, the trace emptied; null when the
// screen did not load.
inline EdenScene* runGarden() {
    pf::Stage& stage = pf::Stage::instance();
    pf::testing::resetStage();
    pf::Scene* scene = EdenScene::createScene();
    stage.run(scene);
    stage.step();
    // Emptied after the first step, so entries from building and entering the screen do not mix
    // with those of the frames that follow.
    pf::Trace::instance().clear();
    // The scene must hold exactly one child, an EdenScene; an empty scene or one with a second
    // child also answers null.
    return scene->childCount() == 1 ? dynamic_cast<EdenScene*>(scene->children()[0]) : nullptr;
}

}  // namespace garden_bench
