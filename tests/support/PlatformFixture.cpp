/*
 * Puts the process-wide platform services into a known state before a test and cleans up after it.
 * PlatformFixture builds a FreshPlatform in SetUp and deletes it in TearDown, and step() then
 * drives the services that it reset. Two of them alive at once would share the same services, and
 * the later one's home would be in use.
 */
#include "PlatformFixture.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "base/Home.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "events/CustomEvents.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "sched/MainThread.h"
#include "sched/ServiceStep.h"
#include "store/KeyValueStore.h"
#include "testing/Hooks.h"
#include "time/Calendar.h"
#include "time/Clock.h"
#include "time/Random.h"

namespace testsupport {

namespace {
// Answering 0 keeps the walk going even when an entry could not be removed.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    ::remove(path);
    return 0;
}
}  // namespace

std::string makeTempDir(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp writes the chosen name over the six X, so it needs a writable copy with its own end
    // mark.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return buf.data();
}

void removeTree(const std::string& dir) {
    // FTW_DEPTH hands over a folder's contents before the folder itself, which remove can delete
    // only when empty.
    if (!dir.empty()) ::nftw(dir.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

FreshPlatform::FreshPlatform() : home_(makeTempDir()) {
    pf::testing::resetHttp();
    pf::testing::clearMainThreadQueue();
    pf::MainThread::adoptCurrentThread();
    pf::CustomEvents::instance().clear();
    pf::CustomEvents::instance().setOwnerActive(nullptr);
    pf::Clock::instance().reset();
    pf::Calendar::setTimeZone("Asia/Tokyo");
    pf::Random::system().clearScript();
    pf::Random::system().seed(1);
    // The home is set before the files folder is made and the store reopened, since both belong to
    // it.
    pf::setHomeDirectory(home_);  // closes the store
    // As on a device, an installed app's files folder exists before its first start.
    pf::Files::instance().makeDirectory(pf::Files::instance().writablePath());
    pf::KeyValueStore::instance().reopen();
    pf::Files::instance().setResourceRoot(ARDELANE_RESOURCE_DIR);
    pf::Files::instance().clearSearchPaths();
    pf::Trace::instance().clear();
    pf::Trace::instance().setSink(nullptr);
}

FreshPlatform::~FreshPlatform() {
    pf::testing::resetHttp();
    pf::testing::clearMainThreadQueue();
    pf::ReleasePool::drain();
    // The store is closed while its folder still exists.
    pf::KeyValueStore::instance().close();
    removeTree(home_);
}

void PlatformFixture::SetUp() {
    platform_ = new FreshPlatform();
}

void PlatformFixture::TearDown() {
    delete platform_;
    platform_ = nullptr;
}

void PlatformFixture::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        pf::stepServices(dt);
        // Draining after each step, not after the loop, keeps objects released in one frame from
        // lingering into the next.
        pf::ReleasePool::drain();
    }
}

}  // namespace testsupport
