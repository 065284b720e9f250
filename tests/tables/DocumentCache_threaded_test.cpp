// Lookups from several threads while the table file is replaced: each answer is a whole
// version of the table, never a mix or a torn read, and the last version wins.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Manager/TrainerTableDataManager.h"
#include "TableFixture.h"
#include "files/Files.h"

namespace {

class DocumentCacheThreadedTest : public tables_test::TableTest {};

TEST_F(DocumentCacheThreadedTest, ReadersSeeWholeVersionsWhileTheFileIsReplaced) {
    // Version v has three rows priced v, v, v: a mixed answer would show two prices.
    auto version = [](int v) {
        const std::string p = "{\"price\":" + std::to_string(v) + "}";
        return "{\"data\":[" + p + "," + p + "," + p + "]}";
    };
    const std::string path = cachePath("dtt");
    ASSERT_TRUE(pf::Files::instance().writeText(path, version(1)));
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    // The manager is made on the main thread, as the game does; only lookups run elsewhere.
    auto* prices = TrainerTableDataManager::getInstance();
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const int a = prices->getPrice(0);
                const int c = prices->getPrice(2);
                if (a < 1 || c < a) {
                    ++bad;
                }
            }
        });
    }
    for (int v = 2; v <= 60; ++v) {
        ASSERT_TRUE(pf::Files::instance().writeText(path, version(v)));
    }
    stop = true;
    for (auto& r : readers) {
        r.join();
    }
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(prices->getPrice(1), 60);
}

}  // namespace
