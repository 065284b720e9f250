// A fresh install with the game's real managers fed by small tables, an empty stage, and
// helpers to put a node on screen and touch it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "app/Device.h"
#include "app/Stage.h"
#include "audio/Audio.h"
#include "events/Events.h"
#include "files/Files.h"
#include "player_state/PlayerStateFixture.h"
#include "scene/Scene.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"

namespace framework_nodes {

// Builds a clean world before each test: the platform, stage, scene loader, sprite frames, audio
// and device are reset first, then small tables are written, and then the managers are set up to
// read them. Test bodies put a node on the stage, inject touches and step frames, all through the
// one shared Stage instance, so time moves only when a test steps it.
class FrameworkTest : public testsupport::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        pf::testing::resetStage();
        pf::SceneLoader::clearReaders();
        pf::SceneLoader::clearCache();
        pf::SpriteFrames::instance().removeAll();
        pf::Audio::instance().reset();
        pf::Device::instance().reset();
        pf::Files::instance().makeDirectory(pf::Files::instance().writablePath());
        // Dropped before the managers are set up, so that they read the tables written below and
        // not documents cached by an earlier test.
        BaseLoadDataManager::clearDocumentCache();
        player_test::writeTables();
        // Coin caps of a million at god level 1 and two million at level 2.
        player_test::writeTable(
            "dog", player_test::godLevelRow(1, 1000000, 5) + "," + player_test::godLevelRow(2, 2000000, 10));
        auto* user = UserDataManager::getInstance();
        // The manager is a singleton that outlives a test, so data left from the previous one is
        // reset before setup() runs again.
        if (user->isSetup()) user->resetData_debug();
        GodDataManager::getInstance()->setup();
        PlaySceneDataManager::getInstance()->setup();
        pf::KeyValueStore::instance().setBool("already_initialize", true);
        user->setup();
    }
    void TearDown() override {
        pf::testing::resetStage();
        pf::SceneLoader::clearReaders();
        pf::SpriteFrames::instance().removeAll();
        PlatformFixture::TearDown();
    }

    // Runs a scene holding the node and steps into it.
    pf::Scene* show(pf::Node* node, int frames = 1) {
        pf::Scene* scene = pf::Scene::create();
        scene->addChild(node);
        // The node is already a child when the scene runs, so it enters together with the scene.
        pf::Stage::instance().run(scene);
        pf::Stage::instance().steps(frames);
        return scene;
    }
    static void steps(int n) { pf::Stage::instance().steps(n); }
    static pf::Events& events() { return pf::Stage::instance().events(); }
    static void touch(pf::TouchPhase phase, int id, const pf::Point& at) { events().dispatchTouch(phase, id, at); }
    static void tapAt(const pf::Point& at, int id = 1) {
        // Both phases carry the same id and no frame passes between them, so the tap takes no
        // virtual time.
        touch(pf::TouchPhase::Began, id, at);
        touch(pf::TouchPhase::Ended, id, at);
    }
    static int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const auto& e : pf::Audio::instance().playedEffects())
            if (e.file == file) ++n;
        return n;
    }
};

}  // namespace framework_nodes
