/*
 * Brings the process-wide singletons to a known state before a test and takes that state apart
 * afterwards. Set-up makes a new platform, empties the caches, points the file system at a
 * temporary copy of four resource folders and runs an empty scene; tear-down starts with the stage
 * and deletes the platform last. The helpers work on what set-up left: effects() counts trace
 * records, and removeResource() deletes from the copy, so the source folders stay whole.
 */
#include "FrameworkFixture.h"

#include <filesystem>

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
#include "support/PlatformFixture.h"
#include "time/Clock.h"
#include "testing/Hooks.h"

namespace framework {

void FrameworkTest::SetUp() {
    platform_ = new testsupport::FreshPlatform();
    pf::testing::resetStage();
    stage().setView(nullptr);
    pf::Clock::instance().reset();
    pf::Trace::instance().clear();
    pf::ImageInfo::clearCache();
    pf::SpriteFrames::instance().removeAll();

    resDir_ = testsupport::makeTempDir("ardelane-framework");
    namespace fs = std::filesystem;
    const fs::path from(ARDELANE_RESOURCE_DIR);
    for (const char* dir : {"nodes", "scenes", "images", "sound_effect"})
        fs::copy(from / dir, fs::path(resDir_) / dir, fs::copy_options::recursive);
    pf::Files& files = pf::Files::instance();
    // Kept so that TearDown can put the root back before the temporary directory is deleted.
    previousRoot_ = files.resourceRoot();
    files.setResourceRoot(resDir_);
    files.clearSearchPaths();
    files.addSearchPath("sound_effect");
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();

    BaseLoadDataManager::clearDocumentCache();
    SoundManager::getInstance()->reload();
    UserDataManager::getInstance()->reset();

    scene_ = pf::Scene::create();
    stage().run(scene_);
    step();
    // Drops what set-up and its first frame traced, so effects() and warnings() count from zero in
    // the test body.
    pf::Trace::instance().clear();
}

void FrameworkTest::TearDown() {
    pf::testing::resetStage();
    pf::ReleasePool::drain();
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::ImageInfo::clearCache();
    pf::Files& files = pf::Files::instance();
    files.clearSearchPaths();
    files.setResourceRoot(previousRoot_);
    testsupport::removeTree(resDir_);
    delete static_cast<testsupport::FreshPlatform*>(platform_);
}

pf::Point FrameworkTest::centreOf(const pf::Node* node) { return node->worldBox().center(); }

int FrameworkTest::effects(const std::string& file) {
    int n = 0;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel("sound.effect"))
        if (r.text.rfind(file, 0) == 0) ++n;
    return n;
}

void FrameworkTest::removeResource(const std::string& name) {
    std::filesystem::remove(std::filesystem::path(resDir_) / name);
    // Without this a document parsed earlier could still be served after its file is gone.
    pf::SceneLoader::clearCache();
}

}  // namespace framework
