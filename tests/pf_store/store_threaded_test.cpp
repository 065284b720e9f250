/*
 * Reads the store from one thread while the main thread sets and flushes it, then sets a value
 * from another thread: the reads leave no thread violation in the trace, the set leaves one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/Trace.h"
#include "store/KeyValueStore.h"
#include "support/PlatformFixture.h"

namespace {

class StoreThreadedTest : public testsupport::PlatformFixture {};

// Another thread (the Java side while the loop is stopped) may read while the
// main thread sets and flushes.
TEST_F(StoreThreadedTest, ReadsFromAnotherThreadSeeWholeValues) {
    auto& kv = pf::KeyValueStore::instance();
    kv.setString("text", std::string(64, 'a'));
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!done.load()) {
            std::string v = kv.getString("text");
            // Each stored text is 64 copies of one letter, so another length or a mix of letters
            // means a read caught a set half done.
            if (v.size() != 64 || v.find_first_not_of(v[0]) != std::string::npos) ++bad;
            kv.getInt("n");
        }
    });
    for (int i = 0; i < 200; ++i) {
        kv.setString("text", std::string(64, static_cast<char>('a' + i % 26)));
        kv.setInt("n", i);
        if (i % 20 == 0) {
            ASSERT_TRUE(kv.flush());
        }
    }
    done = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    // The loop last flushes at i = 180, so without this flush the reopen would lose the final 199.
    ASSERT_TRUE(kv.flush());
    kv.reopen();
    EXPECT_EQ(kv.getInt("n"), 199);
    EXPECT_TRUE(pf::Trace::instance().channel("thread.violation").empty()) << "reads are allowed anywhere";
    std::thread writer([&] { kv.setInt("n", 1); });
    writer.join();
    auto v = pf::Trace::instance().channel("thread.violation");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].text, "KeyValueStore::set");
}

}  // namespace
