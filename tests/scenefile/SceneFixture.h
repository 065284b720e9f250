// A throw-away resource root for scene-file tests: files written by name, the loader's
// registry and cache reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/Files.h"
#include "scenefile/SceneLoader.h"
#include "support/PlatformFixture.h"

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::makeTempDir("ardelane-scenefile");
        // The file service is shared by the whole process, so its root and search paths are saved
        // before they are replaced and put back in TearDown.
        previousRoot_ = pf::Files::instance().resourceRoot();
        previousPaths_ = pf::Files::instance().searchPaths();
        pf::Files::instance().setResourceRoot(dir_);
        pf::Files::instance().clearSearchPaths();
        pf::SceneLoader::clearReaders();
        pf::SceneLoader::clearCache();
    }
    void TearDown() override {
        pf::SceneLoader::clearReaders();
        pf::SceneLoader::clearCache();
        pf::Files::instance().setResourceRoot(previousRoot_);
        pf::Files::instance().clearSearchPaths();
        for (const auto& p : previousPaths_) pf::Files::instance().addSearchPath(p);
        // The error_code overload reports failure without throwing; a directory that cannot be
        // removed is left behind and does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Replaces an existing file. The temporary stream closes at the end of its statement, so the
    // file is complete before the caller loads it.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(dir_) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    std::string dir_;
    std::string previousRoot_;
    std::vector<std::string> previousPaths_;
};
