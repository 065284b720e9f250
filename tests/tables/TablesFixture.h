#pragma once
// A clean device with helpers to put tables in place, set the date and the god level,
// and count custom events.

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/UserDataManager.h"
#include "events/CustomEvents.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"
#include "support/PlatformFixture.h"
#include "time/Calendar.h"
#include "time/Clock.h"

namespace tables_fixture {

inline int64_t localTime(int year, int month, int day, int hour = 12, int minute = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return pf::Calendar::localFromTm(tm);
}

class TablesFixture : public testsupport::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        BaseLoadDataManager::clearDocumentCache();
        pf::Files::instance().addSearchPath("data");
        setGodLevel(1);
    }

    // A table file in the writable directory, where downloads land and where a copy of
    // a shipped table takes precedence.
    static void writeTable(const std::string& cacheName, const std::string& rowsJson) {
        pf::Files& files = pf::Files::instance();
        ASSERT_TRUE(files.writeText(files.writablePath() + cacheName, "{\"data\":[" + rowsJson + "]}"));
    }
    static void writeRaw(const std::string& cacheName, const std::string& text) {
        pf::Files& files = pf::Files::instance();
        ASSERT_TRUE(files.writeText(files.writablePath() + cacheName, text));
    }
    // A downloaded table as the server folder ships it, placed in the cache.
    static void installServerTable(const std::string& serverFile, const std::string& cacheName) {
        pf::Files& files = pf::Files::instance();
        const std::string text = files.readText(files.resourceRoot() + "/server/vivane/" + serverFile);
        ASSERT_FALSE(text.empty()) << serverFile;
        ASSERT_TRUE(files.writeText(files.writablePath() + cacheName, text));
    }

    static void setNow(int64_t t) { pf::Clock::instance().setWall(static_cast<double>(t)); }

    static void setGodLevel(int level) {
        pf::KeyValueStore::instance().setInt("god_level", level);
        UserDataManager::getInstance()->reset();
    }

    // Counts dispatches of one custom event while the fixture lives.
    int& countEvents(const std::string& name) {
        counts_.push_back(std::make_unique<int>(0));
        int* counter = counts_.back().get();
        pf::CustomEvents::instance().on(
            name, [counter] { ++*counter; }, this);
        return *counter;
    }

    void TearDown() override {
        pf::CustomEvents::instance().offOwner(this);
        PlatformFixture::TearDown();
    }

private:
    std::vector<std::unique_ptr<int>> counts_;
};

}  // namespace tables_fixture
