// The fixture of the device-services tests: a fresh home (so a fresh save
// store), the virtual clock at its default instant, an empty trace, the
// recording Android side installed, the stand-in store, audio and device at
// their defaults, and the service settings back to their defaults.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SDK/ServiceSettings.h"
#include "app/Device.h"
#include "audio/Audio.h"
#include "base/Home.h"
#include "base/Trace.h"
#include "sched/MainThread.h"
#include "sched/ServiceStep.h"
#include "store/KeyValueStore.h"
#include "testing/AndroidApp.h"
#include "testing/StoreScript.h"
#include "time/Clock.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::MainThread::adoptCurrentThread();
        drain();
        home_ = std::filesystem::temp_directory_path() /
                ("ardelane-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        pf::KeyValueStore::instance().close();
        pf::setHomeDirectory(home_.string());
        pf::KeyValueStore::instance().reopen();
        pf::Clock::instance().reset();
        pf::Audio::instance().reset();
        pf::Device::instance().reset();
        pf::testing::StoreScript::instance().reset();
        pf::testing::AndroidApp::instance().install();
        ServiceSettings::resetToDefaults();
        pf::Trace::instance().clear();
    }

    void TearDown() override {
        pf::testing::StoreScript::instance().reset();
        drain();
        pf::KeyValueStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    // Frame steps of 1/60 s: the clocks move, posted work and deliveries run.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) pf::stepServices(1.0 / 60.0);
    }
    static void drain() {
        for (int i = 0; i < 3; ++i) pf::MainThread::runPending();
    }

    // "channel text" of every record whose channel starts with prefix.
    static std::vector<std::string> traced(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& r : pf::Trace::instance().channel(prefix)) out.push_back(r.channel + " " + r.text);
        return out;
    }

    static pf::testing::AndroidApp& android() { return pf::testing::AndroidApp::instance(); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path home_;
};
