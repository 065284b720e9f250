// Shared set-up for the engine tests: a fresh stage, clock and trace per test, and nodes
// that write their lifecycle into a log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "renderer/Renderer.h"
#include "scene/ColorLayer.h"
#include "scene/FadeTransition.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "sched/Scheduler.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

namespace enginetest {

using Log = std::vector<std::string>;

// A scene that logs "<name>.<hook>" for every lifecycle hook.
class LoggingScene : public pf::Scene {
public:
    // Label and log are set only after createObject has returned, so a hook that ran earlier would
    // find no log and write nothing. A null from createObject is handed on as null. The log is
    // borrowed and has to outlive the scene, whose exit and cleanup still write to it.
    static LoggingScene* create(const std::string& name, Log* log) {
        auto* s = pf::createObject<LoggingScene>();
        if (s) {
            s->label_ = name;
            s->log_ = log;
        }
        return s;
    }
    void onEnter() override {
        pf::Scene::onEnter();
        note("enter");
    }
    // The exit-side hooks log before the base call and the enter-side hooks after it, so "exit"
    // stands ahead of whatever the base does on leaving.
    void onExit() override {
        note("exit");
        pf::Scene::onExit();
    }
    void onTransitionInDone() override {
        pf::Scene::onTransitionInDone();
        note("in_done");
    }
    void onTransitionOutStart() override {
        note("out_start");
        pf::Scene::onTransitionOutStart();
    }
    void cleanup() override {
        note("cleanup");
        pf::Scene::cleanup();
    }

private:
    void note(const char* hook) {
        if (log_) log_->push_back(label_ + "." + hook);
    }
    std::string label_;
    Log* log_ = nullptr;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::testing::resetStage();
        pf::Clock::instance().reset();
        // Cleared last, so nothing the two resets may have recorded counts in warnings().
        pf::Trace::instance().clear();
    }
    void TearDown() override {
        pf::testing::resetStage();
        // Drained after the reset, so references the reset leaves in the pool go as well.
        pf::ReleasePool::drain();
    }

    static pf::Stage& stage() { return pf::Stage::instance(); }
    static void step(int n = 1) { stage().steps(n); }

    // A running scene with nothing in it yet.
    pf::Scene* runScene() {
        pf::Scene* s = pf::Scene::create();
        stage().run(s);
        // Lets the stage take up the scene. The step counts on the clock: with step(15) after it,
        // uptime is 16 / 60 s.
        step();
        return s;
    }

    // Takes the code without its "warn." prefix and counts entries since SetUp.
    static int warnings(const std::string& code) {
        return static_cast<int>(pf::Trace::instance().channel("warn." + code).size());
    }
};

}  // namespace enginetest
