// The fixture of the device-services tests: the shared fresh platform (home,
// store, clock, trace, main-thread queue, HTTP client) plus the recording
// Android side installed, the stand-in store, audio and device at their
// defaults, and the service settings back to their defaults.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Manager/GodDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/ServiceSettings.h"
#include "app/Device.h"
#include "audio/Audio.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "sched/MainThread.h"
#include "sched/ServiceStep.h"
#include "store/KeyValueStore.h"
#include "support/PlatformFixture.h"
#include "testing/AndroidApp.h"
#include "testing/StoreScript.h"
#include "time/Clock.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = std::make_unique<testsupport::FreshPlatform>();
        pf::Audio::instance().reset();
        pf::Device::instance().reset();
        pf::testing::StoreScript::instance().reset();
        pf::testing::AndroidApp::instance().install();
        ServiceSettings::resetToDefaults();
        ServiceSettings::setStorePublicKey(pf::testing::StoreScript::publicKey());
        pf::Trace::instance().clear();
    }

    void TearDown() override {
        pf::testing::StoreScript::instance().reset();
        platform_.reset();
    }

    // Frame steps of 1/60 s: the clocks move, posted work and deliveries run.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) pf::stepServices(1.0 / 60.0);
    }

    // "channel text" of every record whose channel starts with prefix.
    static std::vector<std::string> traced(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& r : pf::Trace::instance().channel(prefix)) out.push_back(r.channel + " " + r.text);
        return out;
    }

    // A player set up from the shipped tables, on the given tutorial route.
    static UserDataManager* setUpPlayer(int route) {
        pf::Files::instance().addSearchPath("data");
        auto* user = Singleton<UserDataManager>::getInstance();
        forgetPlayer();
        Singleton<GodDataManager>::getInstance()->setup();
        user->setup();
        Singleton<TutorialManager>::getInstance()->setCurrentRoute(route);
        return user;
    }
    // As a new process finds it: not set up.
    static void forgetPlayer() {
        auto* user = Singleton<UserDataManager>::getInstance();
        if (user->isSetup()) user->resetData_debug();
    }

    static pf::testing::AndroidApp& android() { return pf::testing::AndroidApp::instance(); }

private:
    std::unique_ptr<testsupport::FreshPlatform> platform_;
};
