/*
 * Posts numbered work from several threads while the test's own thread keeps stepping, then checks
 * that all of it ran on the stepping thread and that each poster's numbers kept their order.
 * Nothing is claimed about the order between posters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sched/MainThread.h"
#include "support/PlatformFixture.h"

namespace {

class MainThreadThreadedTest : public testsupport::PlatformFixture {};

TEST_F(MainThreadThreadedTest, WorkFromOtherThreadsRunsOnTheSteppingThreadInPostOrder) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            EXPECT_FALSE(pf::MainThread::isMainThread());
            for (int i = 0; i < kEach; ++i)
                pf::MainThread::post([&, t, i] {
                    if (!pf::MainThread::isMainThread()) ++offMain;
                    // No lock is needed because the posted work is expected to run on the stepping
                    // thread alone.
                    seen[static_cast<size_t>(t)].push_back(i);
                });
        });
    int steps = 0;
    auto total = [&] {
        size_t n = 0;
        for (auto& s : seen) n += s.size();
        return n;
    };
    // The step limit ends the loop even if some of the 800 items never arrive.
    while (steps < 10000 && total() < static_cast<size_t>(kThreads * kEach)) {
        step();
        ++steps;
    }
    // The threads refer to locals of this test, so they must finish before it returns.
    for (auto& th : threads) th.join();
    step();
    EXPECT_EQ(offMain.load(), 0);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[static_cast<size_t>(i)], i);
    }
}

}  // namespace
