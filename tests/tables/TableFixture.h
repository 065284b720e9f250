// A fresh install per test: its own home (writable files), an empty resource folder
// whose "data" folder the shipped-table managers read, the virtual clock at its default
// instant, and no parsed documents left over from another test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "base/Home.h"
#include "files/Files.h"
#include "support/PlatformFixture.h"
#include "time/Clock.h"

namespace tables_test {

using testsupport::makeTempDir;

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = makeTempDir("ardelane-tables-home");
        resources_ = makeTempDir("ardelane-tables-res");
        ASSERT_FALSE(home_.empty());
        ASSERT_FALSE(resources_.empty());
        pf::setHomeDirectory(home_);
        auto& files = pf::Files::instance();
        savedRoot_ = files.resourceRoot();
        savedPaths_ = files.searchPaths();
        files.setResourceRoot(resources_);
        files.clearSearchPaths();
        files.addSearchPath("data");
        std::filesystem::create_directories(resources_ + "/data");
        pf::Clock::instance().reset();
        BaseLoadDataManager::clearDocumentCache();
    }

    void TearDown() override {
        auto& files = pf::Files::instance();
        files.setResourceRoot(savedRoot_);
        files.clearSearchPaths();
        for (const auto& p : savedPaths_) {
            files.addSearchPath(p);
        }
        BaseLoadDataManager::clearDocumentCache();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
        std::filesystem::remove_all(resources_, ec);
    }

    // A shipped table (in the resources' "data" folder).
    void writeResource(const std::string& name, const std::string& text) {
        ASSERT_TRUE(pf::Files::instance().writeText(resources_ + "/data/" + name, text)) << name;
    }
    void writeResourceRows(const std::string& name, const std::string& rows) {
        writeResource(name, "{\"data\":[" + rows + "]}");
    }
    // A downloaded table's cache file (in the writable directory).
    std::string cachePath(const std::string& name) const { return pf::Files::instance().writablePath() + name; }
    void writeCache(const std::string& name, const std::string& text) {
        ASSERT_TRUE(pf::Files::instance().writeText(cachePath(name), text)) << name;
    }
    void writeCacheRows(const std::string& name, const std::string& rows) {
        writeCache(name, "{\"data\":[" + rows + "]}");
    }
    std::string readCache(const std::string& name) const {
        std::string out;
        pf::Files::instance().readFile(cachePath(name), out);
        return out;
    }

    std::string home_;
    std::string resources_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

}  // namespace tables_test
