/*
 * Gives each test of the daily services a fresh player on an empty running scene, and undoes it
 * afterwards. The managers, caches, search paths and trace are shared by the whole process, so
 * SetUp clears what an earlier test may have left before it loads anything. The helpers then tap
 * nodes, replace tables or resource files, and read back what the trace recorded. Replaced
 * resources live in a temporary folder that TearDown removes after pointing the resource root back
 * at the game's own.
 */
#include "testing/Hooks.h"
#include "GardenServicesFixture.h"

#include <filesystem>

#include "Core/SoundManager.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "base/RefCounted.h"
#include "files/Files.h"
#include "scene/ImageInfo.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"
#include "time/Clock.h"
#include "testing/Hooks.h"

namespace gardenservices {

void GardenServicesTest::SetUp() {
    // Comes before any manager or file is touched, and is owned by the fixture until the last line
    // of TearDown.
    platform_ = new testsupport::FreshPlatform();
    pf::testing::resetStage();
    stage().setView(nullptr);
    pf::Clock::instance().reset();
    pf::Trace::instance().clear();
    pf::ImageInfo::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::Files& files = pf::Files::instance();
    files.clearSearchPaths();
    files.addSearchPath("data");
    files.addSearchPath("sound_effect");
    files.addSearchPath("images");
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");
    BaseLoadDataManager::clearDocumentCache();
    SoundManager::getInstance()->reload();

    android().install();
    SDK::AdsManager::getInstance()->clear();
    SDK::AdsManager::getInstance()->init();

    UserDataManager* user = UserDataManager::getInstance();
    // The user manager outlives a single test, so data from an earlier one is wiped before setup
    // runs again.
    if (user->isSetup()) user->resetData_debug();
    GodDataManager::getInstance()->setup();
    user->setup();
    setRoute(TutorialManager::RouteEnd);

    scene_ = pf::Scene::create();
    stage().run(scene_);
    step();
    // Drops what the preparation itself recorded, so that effects() and traced() count from the
    // start of the test body.
    pf::Trace::instance().clear();
    android().clearCalls();
}

void GardenServicesTest::TearDown() {
    pf::testing::resetStage();
    // Frees objects still waiting in the pool while the managers and the platform they may use
    // exist.
    pf::ReleasePool::drain();
    SDK::AdsManager::getInstance()->clear();
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::ImageInfo::clearCache();
    pf::Files::instance().clearSearchPaths();
    // overrideResource may have moved the root to the temporary folder deleted below; left there,
    // later tests would look for resources in a folder that is gone.
    pf::Files::instance().setResourceRoot(ARDELANE_RESOURCE_DIR);
    if (!overrideDir_.empty()) testsupport::removeTree(overrideDir_);
    // The cast restores the type it was created with, so that the right destructor runs.
    delete static_cast<testsupport::FreshPlatform*>(platform_);
}

void GardenServicesTest::tapNode(const pf::Node* node) {
    ASSERT_NE(node, nullptr);
    tap(node->worldBox().center());
}

// Walks down one direct child per name: "panel/ok" looks up "panel" under root, then "ok" under
// that. A missing step ends the walk with null, and a null root gives null too.
pf::Node* GardenServicesTest::find(pf::Node* root, const std::string& path) {
    pf::Node* n = root;
    size_t start = 0;
    while (n != nullptr && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        n = n->childByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return n;
}

// rowsJson holds the rows separated by commas, without the enclosing brackets, which are added
// here.
void GardenServicesTest::writeTable(const std::string& cacheName, const std::string& rowsJson) {
    pf::Files& files = pf::Files::instance();
    ASSERT_TRUE(files.writeText(files.writablePath() + cacheName, "{\"data\":[" + rowsJson + "]}"));
}

// Reads below the current resource root, so call it before overrideResource; afterwards the root
// is the temporary folder, which holds only the replaced files.
void GardenServicesTest::installServerTable(const std::string& serverFile, const std::string& cacheName) {
    pf::Files& files = pf::Files::instance();
    const std::string text = files.readText(files.resourceRoot() + "/server/vivane/" + serverFile);
    ASSERT_FALSE(text.empty()) << serverFile;
    ASSERT_TRUE(files.writeText(files.writablePath() + cacheName, text));
}

void GardenServicesTest::overrideResource(const std::string& name, const std::string& text) {
    pf::Files& files = pf::Files::instance();
    // Only the first call switches folders; later ones add files to the same one. The game's own
    // folders become search paths, so names that are not replaced can still be found.
    if (overrideDir_.empty()) {
        overrideDir_ = testsupport::makeTempDir("ardelane-garden-services");
        const std::string game = ARDELANE_RESOURCE_DIR;
        files.setResourceRoot(overrideDir_);
        files.clearSearchPaths();
        for (const char* dir : {"", "/data", "/sound_effect", "/images"}) files.addSearchPath(game + dir);
    }
    const std::filesystem::path path = std::filesystem::path(overrideDir_) / name;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(files.writeText(path.string(), text));
    // A scene loaded earlier would otherwise be served from the cache instead of the new text.
    pf::SceneLoader::clearCache();
}

void GardenServicesTest::setRoute(int route) { TutorialManager::getInstance()->setCurrentRoute(route); }

void GardenServicesTest::advanceClock(double s) {
    pf::Clock::instance().advanceWall(s);
}

// Counts records that begin with file, since more text may follow the name; pass the full name, as
// "a" would also match "apple.mp3".
int GardenServicesTest::effects(const std::string& file) {
    int n = 0;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel("sound.effect"))
        if (r.text.rfind(file, 0) == 0) ++n;
    return n;
}

std::vector<std::string> GardenServicesTest::traced(const std::string& channel) {
    std::vector<std::string> out;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel(channel)) out.push_back(r.text);
    return out;
}

}  // namespace gardenservices
