#pragma once
// Shared test fixture: every test that touches platform services derives
// from PlatformFixture (or holds a FreshPlatform) to start from a clean,
// deterministic device:
//   - a fresh temporary home folder (removed afterwards), so the store and
//     the writable area are empty;
//   - the store closed and reopened on that home;
//   - the virtual clock reset (frame 0, 2026-01-15 12:00 +09:00), the zone
//     Asia/Tokyo, the game random source reseeded with no scripted values;
//   - Files' resource root at ARDELANE_RESOURCE_DIR with no extra search paths;
//   - the trace, the main-thread queue, custom events and the HTTP client
//     (time-outs, rewrites, transport) back to their defaults.
// step(n) runs n service steps of 1/60 s.
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class FreshPlatform {
public:
    FreshPlatform();
    ~FreshPlatform();
    FreshPlatform(const FreshPlatform&) = delete;
    FreshPlatform& operator=(const FreshPlatform&) = delete;
    const std::string& home() const { return home_; }

private:
    std::string home_;
};

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::string& home() const { return platform_->home(); }
    // Service steps: clock, main-thread queue, HTTP deliveries, release pool.
    static void step(int frames = 1, double dt = 1.0 / 60.0);

private:
    FreshPlatform* platform_ = nullptr;
};

// Creates a unique empty folder below the system temp folder.
std::string makeTempDir(const std::string& prefix = "ardelane-test");
// Removes a folder and everything in it (symlinks are not followed).
void removeTree(const std::string& dir);

}  // namespace testsupport
