// Scheduler: order, keys per node, pause with the owner, time scale, re-entrancy.
#include <stdexcept>
#include <thread>

#include "EngineFixture.h"
#include "sched/MainThread.h"

using namespace pf;
using enginetest::EngineTest;

namespace {

class SchedulerTest : public EngineTest {};

// Counts its updates and, if it has a log, writes its label there; the log is borrowed.
struct Ticker : Node {
    std::vector<std::string>* log = nullptr;
    std::string label;
    int updates = 0;
    void update(float) override {
        ++updates;
        if (log) log->push_back(label);
    }
};

Ticker* ticker(const std::string& label, std::vector<std::string>* log) {
    Ticker* t = createObject<Ticker>();
    t->label = label;
    t->log = log;
    return t;
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrderAndTimersAfter) {
    Scene* s = runScene();
    std::vector<std::string> log;
    Ticker* a = ticker("a", &log);
    Ticker* b = ticker("b", &log);
    Ticker* c = ticker("c", &log);
    for (Ticker* t : {a, b, c}) s->addChild(t);
    a->scheduleFrameUpdate(5);
    b->scheduleFrameUpdate(0);
    c->scheduleFrameUpdate(5);
    a->schedule([&](float) { log.push_back("timer"); }, 0, "t");
    step();
    // b has the lowest priority number and runs first; a and c share 5 and keep their scheduling
    // order. The timer belongs to a, yet waits until c's update has run too.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c", "timer"}));
}

TEST_F(SchedulerTest, TimersFireOncePerIntervalWithDelayRepeatAndCap) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int every = 0, once = 0, thrice = 0;
    n->schedule([&](float) { ++every; }, 0.5f, "every");
    n->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // The arguments are interval, extra repeats and delay: one firing after the delay plus two
    // repeats makes three.
    n->schedule([&](float) { ++thrice; }, 0.1f, 2, 0.2f, "thrice");  // at 0.2, 0.3, 0.4
    // 14 steps are about 0.233 s, just short of 0.25; the fifteenth reaches it.
    step(14);
    EXPECT_EQ(once, 0);
    step();
    EXPECT_EQ(once, 1);
    // A timer that has used up its firings is removed, so its key is free again.
    EXPECT_FALSE(n->isScheduled("once"));
    step(45);  // 1 s
    EXPECT_EQ(every, 2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(thrice, 3);
    // A long hitch replays at most ten firings.
    int fast = 0;
    n->schedule([&](float) { ++fast; }, 0.01f, "fast");
    step();
    stage().step(1.0);
    // The ordinary step of 1/60 s fires it once. The one-second step would owe about a hundred
    // firings and is cut to the cap.
    EXPECT_EQ(fast, 1 + Scheduler::kMaxFiresPerStep);
}

TEST_F(SchedulerTest, KeysArePerNodeAndReschedulingReplaces) {
    Scene* s = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    s->addChild(a);
    s->addChild(b);
    int ca = 0, cb = 0, replaced = 0;
    // An interval of 0 means once per step. The second call with this key takes the place of the
    // first before it has run, while the same key on b is a separate timer.
    a->schedule([&](float) { ++replaced; }, 0, "GestureTimeout");
    a->schedule([&](float) { ++ca; }, 0, "GestureTimeout");
    b->schedule([&](float) { ++cb; }, 0, "GestureTimeout");
    step(3);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(ca, 3);
    EXPECT_EQ(cb, 3);
    a->unschedule("GestureTimeout");
    step();
    EXPECT_EQ(ca, 3);
    EXPECT_EQ(cb, 4);
}

TEST_F(SchedulerTest, ATimerMayCancelOrReplaceItselfFromItsCallback) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int first = 0, second = 0, selfCancel = 0;
    n->schedule(
        [&, n](float) {
            ++first;
            n->schedule([&](float) { ++second; }, 0, "reset");  // replaces the running timer
        },
        0, "reset");
    n->schedule(
        [&, n](float) {
            // The timer removes its own key while its callback is running, so the remaining three
            // of the four steps add nothing.
            ++selfCancel;
            n->unschedule("cancel");
        },
        0, "cancel");
    step(4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);  // scheduled in step 1, runs from step 2
    EXPECT_EQ(selfCancel, 1);
}

TEST_F(SchedulerTest, WorkWaitsWhileTheNodeIsOffStageAndCleanupRemovesIt) {
    Scene* s = runScene();
    std::vector<std::string> log;
    Ticker* t = ticker("t", &log);
    // Keeps the node alive through both removals; paired with the release at the end.
    t->retain();
    t->scheduleFrameUpdate();  // before it is added
    int fired = 0;
    t->schedule([&](float) { ++fired; }, 0, "k");
    step(3);
    // Scheduling is accepted off the stage, but the work stays paused until the node runs.
    EXPECT_EQ(t->updates, 0);
    s->addChild(t);
    step(2);
    EXPECT_EQ(t->updates, 2);
    // Both the update and the timer start once the node is added, with no second scheduling call.
    EXPECT_EQ(fired, 2);
    t->removeFromParent(false);  // paused, kept
    step(2);
    EXPECT_EQ(t->updates, 2);
    s->addChild(t);
    step();
    EXPECT_EQ(t->updates, 3);
    // With true the scheduled work is dropped and not just paused, so both counters stay at 3
    // after the node comes back.
    t->removeFromParent(true);  // cleaned up: gone even if re-added
    s->addChild(t);
    step(2);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(fired, 3);
    t->release();
}

TEST_F(SchedulerTest, TimeScaleMultipliesTimersAndUpdateDt) {
    Scene* s = runScene();
    float seen = 0;
    struct DtNode : Node {
        // Must be set before the first step, as update() writes through it unchecked.
        float* out = nullptr;
        void update(float dt) override { *out = dt; }
    };
    DtNode* d = createObject<DtNode>();
    d->out = &seen;
    s->addChild(d);
    d->scheduleFrameUpdate();
    int fired = 0;
    d->schedule([&](float) { ++fired; }, 1, "k");
    stage().scheduler().setTimeScale(4);
    // 15 steps at four times the speed are 15 * 4 / 60 = 1 s of scaled time, just enough for one
    // firing. The clock counts 16 plain steps, the first one from runScene().
    step(15);
    EXPECT_FLOAT_EQ(seen, 4.f / 60);
    EXPECT_EQ(fired, 1);
    // The wall clock ignores the scale.
    EXPECT_NEAR(Clock::instance().uptime(), 16.0 / 60, 1e-6);
}

TEST_F(SchedulerTest, RunOnMainThreadFromAnotherThreadRunsAtTheNextStep) {
    bool ran = false;
    bool onMain = false;
    std::thread worker([&] {
        MainThread::post([&] {
            ran = true;
            onMain = MainThread::isMainThread();
        });
    });
    // The join ends the worker before the flags are read. That ran is still false afterwards shows
    // that post() only queues the work.
    worker.join();
    EXPECT_FALSE(ran);
    step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onMain);
}

TEST_F(SchedulerTest, ANodeReleasedInsideItsOwnTimerIsSafe) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    // The count includes n. Nothing drains the pool explicitly, so the reference from create() has
    // to go during the steps for the count to end one lower.
    int64_t base = Node::liveCount();
    int calls = 0;
    n->schedule(
        [&, n](float) {
            ++calls;
            n->removeFromParent();
        },
        0, "bye");
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Node::liveCount(), base - 1);
}

}  // namespace

namespace {

TEST_F(SchedulerTest, EngineCallsOffTheMainThreadAreRecorded) {
    Scene* s = runScene();
    Node* n = Node::create();
    n->retain();
    // The main thread waits in join() meanwhile, so the two threads do not touch the nodes at the
    // same time; it is the calling thread alone that gets recorded.
    std::thread other([&] {
        s->addChild(n);
        n->runAction(Delay::create(1));
    });
    other.join();
    EXPECT_TRUE(Trace::instance().has("thread.violation", "Node::addChild"));
    EXPECT_TRUE(Trace::instance().has("thread.violation", "Node::runAction"));
    n->release();
    // With the trace empty again, a step on the main thread must add no violation of its own.
    Trace::instance().clear();
    step();
    EXPECT_FALSE(Trace::instance().has("thread.violation"));
}

}  // namespace

namespace {

TEST_F(SchedulerTest, EmptyFunctionsAndPopsWithoutScenesAreRefusedWithWarnings) {
    // No scene has been run yet, so there is nothing to pop. The stage has to stay open instead of
    // ending.
    stage().popScene();
    step();
    EXPECT_FALSE(stage().hasEnded());
    EXPECT_EQ(warnings("scene_pop_empty"), 1);
    Scene* s = runScene();
    s->schedule(nullptr, 0, "none");
    stage().scheduler().scheduleUpdate(s, 0, nullptr);
    // An id of 0 is the answer for a refused listener.
    EXPECT_EQ(stage().events().on("Nothing", nullptr), 0u);
    step(2);
    // One refusal comes through the node and one straight from the scheduler; both use the same
    // code.
    EXPECT_EQ(warnings("schedule_empty"), 2);
    EXPECT_EQ(warnings("event_empty"), 1);
    // Nothing was registered, so the dispatch has to pass without calling anything.
    stage().events().dispatch("Nothing");
}

}  // namespace

namespace {

TEST_F(SchedulerTest, AThrowingCallbackDoesNotLockLaterSteps) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    n->runAction(MoveBy::create(1, Point(60, 0)));
    n->scheduleOnce([](float) { throw std::runtime_error("game fault"); }, 0, "boom");
    EXPECT_THROW(step(), std::runtime_error);
    // Read after the failed step, so the check does not depend on whether the action had already
    // moved the node in it. 60 units in one second is 1 unit per step.
    float x = n->position().x;
    step();
    EXPECT_NEAR(n->position().x, x + 1, 1e-3);
    // The stepping flag must be cleared even when an exception leaves the step, otherwise the next
    // step would look like a nested one.
    EXPECT_FALSE(stage().isStepping());
    EXPECT_EQ(warnings("stage_reentrant_step"), 0);
}

}  // namespace
