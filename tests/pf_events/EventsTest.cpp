/*
 * Checks named events, which run their listeners at once inside the dispatch call, and posted
 * work, which waits for the fixture's next step. Each callback appends a word to one shared list,
 * so the order of that list is the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/CustomEvents.h"
#include "sched/MainThread.h"
#include "support/PlatformFixture.h"

using namespace pf;

namespace {

class EventsTest : public testsupport::PlatformFixture {
protected:
    // The service is a singleton while the callbacks reach the list through the fixture, so no
    // listener may run after its test has ended.
    CustomEvents& ev = CustomEvents::instance();
    std::vector<std::string> calls;
};

TEST_F(EventsTest, DispatchRunsListenersOfTheNameInRegistrationOrder) {
    ev.on("coin", [&] { calls.push_back("a"); });
    ev.on("other", [&] { calls.push_back("x"); });
    ev.on("coin", [&] { calls.push_back("b"); });
    ev.dispatch("coin");
    ev.dispatch("nobody");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    ev.offName("coin");
    ev.dispatch("coin");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(ev.listenerCount("other"), 1u);
}

TEST_F(EventsTest, ListenerRemovedDuringDispatchIsNotCalledAfterwards) {
    // Declared ahead of the listeners, which capture them by reference and so see the handles
    // assigned after registration.
    CustomEvents::Handle later = 0, self = 0;
    int owner = 0;
    ev.on("e", [&] {
        calls.push_back("first");
        ev.off(later);
        ev.offOwner(&owner);
    });
    self = ev.on("e", [&] {
        calls.push_back("self");
        ev.off(self);  // removing itself while running is safe
    });
    later = ev.on("e", [&] { calls.push_back("later"); });
    ev.on(
        "e", [&] { calls.push_back("owned"); }, &owner);
    ev.on("e", [&] {
        calls.push_back("adds");
        ev.on("e", [&] { calls.push_back("added"); });  // joins at the next dispatch
    });
    ev.dispatch("e");
    // "later" and "owned" were registered when the dispatch began, yet removal by an earlier
    // listener keeps them from running.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "adds"}));
    calls.clear();
    ev.dispatch("e");
    // Only the "added" listener from the first round runs; the one registered during this round
    // waits again. Removing an already removed handle does no harm.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "adds", "added"}));
}

TEST_F(EventsTest, InactiveOwnersArePausedAndDroppedOwnersAreGone) {
    int running = 0, paused = 0;
    ev.on(
        "e", [&] { calls.push_back("running"); }, &running);
    ev.on(
        "e", [&] { calls.push_back("paused"); }, &paused);
    ev.on("e", [&] { calls.push_back("free"); });
    ev.setOwnerActive([&](const void* o) { return o != &paused; });
    ev.dispatch("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"running", "free"}));
    // A null predicate lifts the pause. The paused listener had stayed registered, so it runs
    // again without a new call to on.
    ev.setOwnerActive(nullptr);
    ev.offOwner(&running);
    calls.clear();
    ev.dispatch("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"paused", "free"}));
}

TEST_F(EventsTest, PostedWorkRunsInOrderAtTheNextStepNeverBefore) {
    MainThread::post([&] {
        calls.push_back("1");
        // Work posted while a step is running work waits for the following step, so the first step
        // yields only "1" and "2".
        MainThread::post([&] { calls.push_back("posted inside"); });
    });
    MainThread::post([&] { calls.push_back("2"); });
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(MainThread::isMainThread());
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
    step();
    EXPECT_EQ(calls.back(), "posted inside");
    EXPECT_EQ(MainThread::pendingCount(), 0u);
}

}  // namespace
