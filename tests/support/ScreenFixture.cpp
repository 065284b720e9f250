/*
 * Sets up and takes down the process-wide state that screen tests share: stage, clock, trace,
 * caches, search paths and resource root. SetUp empties the singletons before the two hooks run,
 * so a hook's search paths and data survive into the test. TearDown clears most of them again and
 * points the file service back at the shipped resources before the private copy is deleted. The
 * helpers read the trace or edit that copy.
 */
#include "support/ScreenFixture.h"

#include <filesystem>
#include <fstream>

#include "Core/SoundManager.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/UserDataManager.h"
#include "base/RefCounted.h"
#include "files/Files.h"
#include "scene/ImageInfo.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "sched/Scheduler.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"
#include "time/Clock.h"
#include "time/Random.h"

namespace testsupport {

void ScreenTest::SetUp() {
    platform_ = new FreshPlatform();
    pf::testing::resetStage();
    stage().setView(nullptr);
    stage().scheduler().setTimeScale(1.f);
    pf::Clock::instance().reset();
    pf::Trace::instance().clear();
    pf::ImageInfo::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::Files::instance().clearSearchPaths();
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    BaseLoadDataManager::clearDocumentCache();

    prepareResources();
    // A fatal assertion inside the hook returns from the hook alone, so it has to be asked for
    // here. TearDown still runs after this return.
    if (HasFatalFailure()) return;
    SoundManager::getInstance()->reload();
    UserDataManager::getInstance()->reset();
    preparePlayer();
    if (HasFatalFailure()) return;

    scene_ = pf::Scene::create();
    stage().run(scene_);
    step();
    // Drops what starting the scene and its first step traced, so the counting helpers begin at
    // zero.
    pf::Trace::instance().clear();
}

void ScreenTest::TearDown() {
    pf::testing::resetStage();
    stage().scheduler().setTimeScale(1.f);
    pf::ReleasePool::drain();
    pf::Random::system().clearScript();
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::ImageInfo::clearCache();
    BaseLoadDataManager::clearDocumentCache();
    pf::Files& files = pf::Files::instance();
    files.clearSearchPaths();
    files.setResourceRoot(ARDELANE_RESOURCE_DIR);
    if (!resDir_.empty()) removeTree(resDir_);
    resDir_.clear();
    // home() reads through platform_, so it may be called only between SetUp and this point.
    delete platform_;
    platform_ = nullptr;
}

const std::string& ScreenTest::home() const {
    return platform_->home();
}

pf::Point ScreenTest::centreOf(const pf::Node* node) {
    return node->worldBox().center();
}

int ScreenTest::effects(const std::string& file) {
    int n = 0;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel("sound.effect")) {
        // rfind with position 0 tests for a prefix: it looks at the start of the text and nowhere
        // else.
        if (r.text.rfind(file, 0) == 0) ++n;
    }
    return n;
}

std::vector<std::string> ScreenTest::lines(const std::string& channel) {
    std::vector<std::string> out;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel(channel)) out.push_back(r.text);
    return out;
}

int ScreenTest::traced(const std::string& channel, const std::string& text) {
    int n = 0;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel(channel)) {
        if (r.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

pf::Node* ScreenTest::screenRoot() {
    pf::Scene* running = stage().runningScene();
    if (running == nullptr || running->childCount() == 0) return nullptr;
    return running->children().front();
}

void ScreenTest::copyResources(std::initializer_list<const char*> folders) {
    namespace fs = std::filesystem;
    if (resDir_.empty()) resDir_ = makeTempDir("ardelane-screen");
    const fs::path from(ARDELANE_RESOURCE_DIR);
    if (folders.size() == 0) {
        // Later calls add to the same directory, so files already there are overwritten instead of
        // raising an error.
        fs::copy(from, resDir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    for (const char* folder : folders) {
        fs::copy(from / folder, fs::path(resDir_) / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    pf::Files::instance().setResourceRoot(resDir_);
    // Scene files parsed from the former root would otherwise still be served from the cache.
    pf::SceneLoader::clearCache();
}

void ScreenTest::writeResource(const std::string& name, const std::string& text) {
    // Without a private copy, the path below would be relative to the working directory.
    if (resDir_.empty()) copyResources();
    std::ofstream(std::filesystem::path(resDir_) / name) << text;
    pf::SceneLoader::clearCache();
}

void ScreenTest::removeResource(const std::string& name) {
    if (resDir_.empty()) copyResources();
    std::filesystem::remove(std::filesystem::path(resDir_) / name);
    pf::SceneLoader::clearCache();
}

}  // namespace testsupport
