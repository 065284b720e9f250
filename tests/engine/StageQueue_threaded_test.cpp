// Work handed to the main thread from other threads while the stage steps.
#include <atomic>
#include <thread>

#include "EngineFixture.h"
#include "sched/MainThread.h"

using namespace pf;
using enginetest::EngineTest;

namespace {

class StageQueueThreadedTest : public EngineTest {};

TEST_F(StageQueueThreadedTest, PostsFromSeveralThreadsRunOnTheStepperInOrderPerThread) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    constexpr int kThreads = 4, kPosts = 100;
    std::vector<std::vector<int>> seen(kThreads);  // touched only on the main thread
    // A plain int will do, since posted functions raise it on the thread that runs them, and the
    // count is expected to stay 0.
    int offMain = 0;
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop variable changes while the worker runs; the rest is taken
        // by reference and outlives the workers through the join below.
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                MainThread::post([&, t, i, n] {
                    if (!MainThread::isMainThread()) ++offMain;
                    seen[static_cast<size_t>(t)].push_back(i);
                    n->setPositionX(static_cast<float>(i));  // node work is fine here
                });
            }
            done.fetch_add(1);
        });
    }
    while (done.load() < kThreads) step();
    // done rises only after a worker's last post, so by now all 400 posts are made, though some
    // may have arrived after the last step took its share.
    for (auto& w : workers) w.join();
    // Runs those late posts.
    step();
    EXPECT_EQ(offMain, 0);
    for (const auto& list : seen) {
        // Stops here on a wrong size, so the indexing below stays in range.
        ASSERT_EQ(list.size(), static_cast<size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], i);
    }
    EXPECT_FALSE(Trace::instance().has("thread.violation"));
}

}  // namespace
