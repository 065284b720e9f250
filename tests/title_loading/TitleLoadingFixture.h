// The game from launch on a fresh install, driven frame by frame, its master data served
// over real HTTP by a loopback server from a copy of the shipped server folder (so a test
// may break a table file), the clock page stamped from the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Core/GameApplication.h"
#include "Core/SoundManager.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/PurchaseEventHandler.h"
#include "SDK/ServiceSettings.h"
#include "ScreenDialogs.h"
#include "Story/LoadingScene.h"
#include "Story/TitleScene.h"
#include "app/Stage.h"
#include "app/View.h"
#include "base/Trace.h"
#include "billing/Store.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "sched/Scheduler.h"
#include "support/PlatformFixture.h"
#include "testing/AndroidApp.h"
#include "testing/Driver.h"
#include "testing/Hooks.h"
#include "testing/LoopbackServer.h"
#include "time/Clock.h"

namespace title_loading {

// The fifteen table files the loading screen fetches, in its order.
inline const std::vector<std::string>& loadedFiles() {
    static const std::vector<std::string> files = {
        "config_data.json",        "god_level_data.json",     "roulette_table_data.json",    "mission_table_data.json",
        "serial_table_data.json",  "gacha_table_data.json",   "login_bonus_table_data.json", "stage_1_table_data.json",
        "stage_2_table_data.json", "stage_3_table_data.json", "stage_4_table_data.json",     "stage_5_table_data.json",
        "stage_6_table_data.json", "stage_7_table_data.json", "stage_8_table_data.json"};
    return files;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameFixture : public testsupport::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        pf::testing::resetStage();
        pf::Stage::instance().setView(nullptr);
        pf::SceneLoader::clearReaders();
        pf::SceneLoader::clearCache();
        pf::billing::Store::instance().reset();
        SDK::AdsManager::getInstance()->clear();
        pf::testing::AndroidApp::instance().install();
        pf::testing::AndroidApp::instance().clearCalls();
        BaseLoadDataManager::clearDocumentCache();
        SoundManager::getInstance()->reload();
        auto* user = UserDataManager::getInstance();
        if (user->isSetup()) user->resetData_debug();

        serverRoot_ = testsupport::makeTempDir("ardelane-title-loading");
        std::filesystem::copy(std::string(ARDELANE_RESOURCE_DIR) + "/server", serverRoot_,
                              std::filesystem::copy_options::recursive);
        server_ = std::make_unique<pf::testing::LoopbackServer>(serverRoot_);
        ASSERT_TRUE(server_->start()) << server_->error();
        online();
        driver_.setFrameHook([this] { afterFrame(); });
        driver_.setDialogFinder(ardelane::findDialogs);
        pf::Trace::instance().clear();
    }

    void TearDown() override {
        pf::testing::waitForHttpTransfers();
        server_->stop();
        pf::testing::resetStage();
        pf::Stage::instance().setView(nullptr);
        pf::Stage::instance().scheduler().setTimeScale(1.f);
        pf::billing::Store::instance().reset();
        app_.reset();
        SDK::AdsManager::getInstance()->clear();
        pf::SceneLoader::clearReaders();
        pf::Files::instance().clearSearchPaths();
        ServiceSettings::resetToDefaults();
        testsupport::removeTree(serverRoot_);
        PlatformFixture::TearDown();
    }

    // After every frame: the servers' clocks follow the game's, and each new text of the
    // loading screen is noted (an item's text lasts at least one frame).
    void afterFrame() {
        const int64_t now = pf::Clock::instance().wallSeconds();
        server_->setNow(now);
        if (frameHook_) frameHook_(now);
        LoadingScene* loading = liveLoading();
        if (loading == nullptr) return;
        const std::string t = loadingText(loading);
        if (!t.empty() && (texts_.empty() || texts_.back() != t)) texts_.push_back(t);
    }

    // The loading screen taking input, also while the fade to it runs.
    static LoadingScene* liveLoading() {
        pf::Scene* scene = pf::Stage::instance().inputScene();
        if (scene == nullptr || scene->childCount() == 0) return nullptr;
        return dynamic_cast<LoadingScene*>(scene->children().front());
    }
    static std::string loadingText(LoadingScene* s);

    // A touch that begins (one frame) and ends (one more frame).
    void touchBegin() {
        pf::Stage::instance().queueTouch(pf::TouchPhase::Began, 1, pf::Point(320, 100));
        driver_.step();
    }
    void touchEnd() {
        pf::Stage::instance().queueTouch(pf::TouchPhase::Ended, 1, pf::Point(320, 100));
        driver_.step();
    }

    void online() {
        BaseLoadDataManager::setBaseUrl(server_->baseUrl());
        ServiceSettings::setClockPageUrl(server_->clockUrl());
    }
    // Nothing listens there: every request is refused at once.
    void offline() {
        BaseLoadDataManager::setBaseUrl("http://127.0.0.1:1/");
        ServiceSettings::setClockPageUrl("http://127.0.0.1:1/clock");
    }

    GameApplication& app() {
        if (!app_) app_ = std::make_unique<GameApplication>();
        return *app_;
    }

    void launch() {
        std::string error;
        ASSERT_TRUE(driver_.launch(app(), error)) << error;
        driver_.step();
    }

    // Steps frames until pred holds; the HTTP worker gets real time to answer.
    bool stepUntil(const std::function<bool()>& pred, double realSeconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!pf::HttpClient::getInstance().idle()) std::this_thread::sleep_for(std::chrono::microseconds(200));
            driver_.step();
        }
        return true;
    }

    template <class T>
    T* screen() const {
        return dynamic_cast<T*>(driver_.screenRoot());
    }

    // The dialogs on the running screen, of one kind, in z-order.
    template <class T>
    std::vector<T*> dialogs() const {
        std::vector<T*> out;
        pf::Node* root = driver_.screenRoot();
        if (root == nullptr) root = liveLoading();
        if (root == nullptr) return out;
        for (pf::Node* child : root->children())
            if (auto* d = dynamic_cast<T*>(child)) out.push_back(d);
        return out;
    }

    void tapScreen() { driver_.tapAt(pf::Point(320, 100)); }

    // From launch through the title to a running loading screen.
    LoadingScene* toLoading() {
        launch();
        if (!stepUntil([this] { return screen<TitleScene>() && screen<TitleScene>()->isIntroFinished(); }, 5))
            return nullptr;
        tapScreen();
        if (!stepUntil([this] { return liveLoading() != nullptr; }, 5)) return nullptr;
        return liveLoading();
    }

    bool untilFinished(double realSeconds = 15.0) {
        return stepUntil([this] { return liveLoading() && liveLoading()->isFinished(); }, realSeconds);
    }

    bool untilErrorDialog(double realSeconds = 15.0) {
        return stepUntil([this] { return errorDialog() != nullptr; }, realSeconds);
    }

    SimpleModalLayer* errorDialog() const {
        for (SimpleModalLayer* d : dialogs<SimpleModalLayer>())
            if (!d->isClosing() && shownText(d).find("通信エラーが発生しました。") != std::string::npos) return d;
        return nullptr;
    }

    static std::string shownText(pf::Node* node);

    std::string requestedFiles() const {
        std::string out;
        for (const std::string& path : server_->requests()) out += path + "\n";
        return out;
    }

    std::string serverFile(const std::string& name) const { return serverRoot_ + "/vivane/" + name; }

    std::function<void(int64_t)> frameHook_;
    std::vector<std::string> texts_;
    pf::testing::Driver driver_;
    std::unique_ptr<pf::testing::LoopbackServer> server_;
    std::string serverRoot_;
    std::unique_ptr<GameApplication> app_;
};

}  // namespace title_loading
