#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "files/Files.h"
#include "support/PlatformFixture.h"

namespace {

class FilesThreadedTest : public testsupport::PlatformFixture {};

// Another thread reading a property list while the main thread rewrites it
// sees either the old or the new list, whole, never a torn file.
TEST_F(FilesThreadedTest, ReadersSeeWholeListsWhileTheFileIsRewritten) {
    auto& files = pf::Files::instance();
    const std::string path = files.writablePath() + "deck.plist";
    ASSERT_TRUE(files.writePlist(path, pf::ValueList(200, pf::Value(0))));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            pf::Value v;
            if (files.readPlist(path, v) != pf::PlistStatus::Ok || v.asList().size() != 200) {
                ++torn;
                continue;
            }
            for (const auto& e : v.asList())
                if (e != v.asList()[0]) ++torn;
            ++reads;
        }
    });
    for (int i = 1; i <= 100; ++i) ASSERT_TRUE(files.writePlist(path, pf::ValueList(200, pf::Value(i))));
    while (reads.load() < 5) std::this_thread::yield();
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(files.readPlistList(path)[0].toInt(), 100);
}

}  // namespace
