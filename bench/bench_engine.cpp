// The engine's frame cost: one step of a full screen (2,000 nodes, 500 running actions,
// 200 scheduled updates, drawing on) as a percentage of the 16.7 ms frame budget, and touch
// dispatch over 200 listeners. Each figure also comes as a ratio against a baseline
// measured in the same run, so a slow machine shows up in both.
#include <benchmark/benchmark.h>

#include <chrono>

#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/RefCounted.h"
#include "events/Events.h"
#include "scene/ColorLayer.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "sched/Scheduler.h"
#include "testing/Hooks.h"

using namespace pf;

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

struct Ticking : Node {
    float total = 0;
    void update(float dt) override { total += dt; }
};

// 2,000 nodes: 40 panels of 49 children each (a colour layer in every seventh), below the
// scene. `busy` adds the actions and updates.
Scene* buildScreen(bool busy) {
    Stage& stage = Stage::instance();
    pf::testing::resetStage();
    Scene* scene = Scene::create();
    stage.run(scene);
    stage.step();
    int nodes = 1, actions = 0, updates = 0;
    for (int p = 0; p < 40; ++p) {
        Node* panel = Node::create();
        panel->setPosition(static_cast<float>(p * 3), static_cast<float>(p * 5));
        scene->addChild(panel, p % 3);
        ++nodes;
        for (int c = 0; c < 49 && nodes < 2000; ++c, ++nodes) {
            Node* n;
            if (c % 7 == 0) {
                n = ColorLayer::create(Rgba(20, 40, 60, 200), 30, 30);
            } else if (busy && updates < 200 && c % 7 == 1) {
                n = createObject<Ticking>();
                n->scheduleFrameUpdate();
                ++updates;
            } else {
                n = Node::create();
            }
            n->setPosition(static_cast<float>(c), static_cast<float>(c * 2));
            n->setContentSize(Size(30, 30));
            panel->addChild(n, c % 4);
            if (busy && actions < 500 && c % 3 == 2) {
                if (actions % 2 == 0) {
                    n->runAction(RepeatForever::create(
                        Sequence::create({MoveBy::create(0.5f, Point(4, 0)), MoveBy::create(0.5f, Point(-4, 0))})));
                } else {
                    n->runAction(RepeatForever::create(Eased::create(ScaleTo::create(0.4f, 1.2f), Ease::SineInOut)));
                }
                ++actions;
            }
        }
    }
    stage.setDrawingEnabled(true);
    stage.step();
    return scene;
}

double secondsPerStep(int steps) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) Stage::instance().step();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count() / steps;
}

void BM_FrameStep(benchmark::State& state) {
    buildScreen(false);
    double baseline = secondsPerStep(200);  // the same tree standing still
    buildScreen(true);
    for (auto _ : state) Stage::instance().step();
    double full = secondsPerStep(200);
    state.counters["budget_percent"] = 100 * full / kFrameBudgetSeconds;  // goal: at most 2
    state.counters["ratio_vs_still_tree"] = full / baseline;
    state.counters["actions"] = static_cast<double>(Stage::instance().actions().totalCount());
    state.counters["updates"] = static_cast<double>(Stage::instance().scheduler().updateCount());
    pf::testing::resetStage();
    ReleasePool::drain();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// 200 node-bound listeners, none claiming but the one at the back: a began walks them all.
void BM_TouchDispatch(benchmark::State& state) {
    Stage& stage = Stage::instance();
    pf::testing::resetStage();
    Scene* scene = Scene::create();
    stage.run(scene);
    stage.step();
    for (int i = 0; i < 200; ++i) {
        Node* n = Node::create();
        scene->addChild(n, i % 7);
        TouchListener* l = TouchListener::create();
        bool claim = i == 0;
        l->onBegin = [claim](Touch*) { return claim; };
        l->onEnd = [](Touch*) {};
        stage.events().addListener(l, n);
    }
    Events& events = stage.events();
    auto tap = [&] {
        events.dispatchTouch(TouchPhase::Began, 1, Point(10, 10));
        events.dispatchTouch(TouchPhase::Ended, 1, Point(10, 10));
    };
    for (auto _ : state) tap();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) tap();
    double perTap = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 200;
    // Baseline: the same taps with one listener.
    stage.events().removeAllTouchListeners();
    TouchListener* one = TouchListener::create();
    one->onBegin = [](Touch*) { return true; };
    stage.events().addListener(one, scene);
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) tap();
    double perTapOne = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 200;
    state.counters["budget_percent"] = 100 * perTap / kFrameBudgetSeconds;
    state.counters["ratio_vs_one_listener"] = perTap / perTapOne;
    pf::testing::resetStage();
    ReleasePool::drain();
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
