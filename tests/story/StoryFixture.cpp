/*
 * Builds the world around each story test and takes it down again. SetUp resets process-wide state
 * (stage, clock, trace, caches, search paths, managers), then runs an empty scene; TearDown undoes
 * this so nothing leaks into the next test. The counting helpers read the trace, which SetUp
 * clears last, so a test counts from zero. writeStory and writeResource each write a file and then
 * drop the cache that could still hold its old content.
 */
#include "testing/Hooks.h"
#include "StoryFixture.h"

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
#include "time/Clock.h"
#include "testing/Hooks.h"

namespace story {

void StoryTest::SetUp() {
    platform_ = new testsupport::FreshPlatform();
    pf::testing::resetStage();
    stage().setView(nullptr);
    stage().setDropTouchesDuringFade(true);
    stage().scheduler().setTimeScale(1.f);
    pf::Clock::instance().reset();
    pf::Trace::instance().clear();
    pf::ImageInfo::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");

    pf::Files& files = pf::Files::instance();
    // Kept because writeResource may point the root at a temporary copy; TearDown puts this one
    // back.
    previousRoot_ = files.resourceRoot();
    files.clearSearchPaths();
    files.addSearchPath("data");
    files.addSearchPath("sound_effect");
    files.addSearchPath("sound_bgm");
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();

    BaseLoadDataManager::clearDocumentCache();
    SoundManager::getInstance()->reload();
    UserDataManager::getInstance()->reset();

    scene_ = pf::Scene::create();
    stage().run(scene_);
    step();
    // Drops what starting the empty scene traced, so that counts cover the test's own actions.
    pf::Trace::instance().clear();
}

void StoryTest::TearDown() {
    pf::testing::resetStage();
    stage().scheduler().setTimeScale(1.f);
    pf::ReleasePool::drain();
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::ImageInfo::clearCache();
    BaseLoadDataManager::clearDocumentCache();
    pf::Files& files = pf::Files::instance();
    files.clearSearchPaths();
    files.setResourceRoot(previousRoot_);
    if (!resDir_.empty()) testsupport::removeTree(resDir_);
    // The member is a void*, so the cast is needed for the destructor to run.
    delete static_cast<testsupport::FreshPlatform*>(platform_);
}

// Matches the start of a record, so anything traced after the file name does not matter.
int StoryTest::effects(const std::string& file) {
    int n = 0;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel("sound.effect"))
        if (r.text.rfind(file, 0) == 0) ++n;
    return n;
}

// An empty text is found in every record, so it counts the whole channel.
int StoryTest::traced(const std::string& channel, const std::string& text) {
    int n = 0;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel(channel))
        if (r.text.find(text) != std::string::npos) ++n;
    return n;
}

float StoryTest::timeScale() { return stage().scheduler().timeScale(); }

void StoryTest::writeStory(int id, const std::string& json) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cache is cleared.
    std::ofstream(pf::Files::instance().writablePath() + "s" + std::to_string(id)) << json;
    BaseLoadDataManager::clearDocumentCache();
}

void StoryTest::writeResource(const std::string& name, const std::string& text) {
    namespace fs = std::filesystem;
    // The first call copies the whole tree; later calls reuse it, so several changed files add up
    // in one test.
    if (resDir_.empty()) {
        resDir_ = testsupport::makeTempDir("ardelane-story");
        fs::copy(fs::path(ARDELANE_RESOURCE_DIR), resDir_, fs::copy_options::recursive);
        pf::Files::instance().setResourceRoot(resDir_);
    }
    std::ofstream(fs::path(resDir_) / name) << text;
    pf::SceneLoader::clearCache();
}

pf::Node* StoryTest::screenRoot() {
    pf::Scene* running = stage().runningScene();
    if (running == nullptr || running->childCount() == 0) return nullptr;
    return running->children().front();
}

}  // namespace story
