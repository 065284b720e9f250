/*
 * Brings the game's singletons, search paths and ads to a known state before a test and clears up
 * after it. The two prepare methods supply the resources and the player, while the helpers write
 * table files where the game keeps its downloads. overrideDir_ ties overrideResource to TearDown:
 * it is empty until the first override, which moves the resource root there. installServerTable
 * reads below that root, so it has to be called before any override.
 */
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

namespace gardenservices {

void GardenServicesTest::SetUp() {
    ScreenTest::SetUp();
    // Drops the calls recorded during setup, so a test counts only its own.
    android().clearCalls();
}

void GardenServicesTest::prepareResources() {
    pf::Files& files = pf::Files::instance();
    files.addSearchPath("data");
    files.addSearchPath("sound_effect");
    files.addSearchPath("images");
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");
}

void GardenServicesTest::preparePlayer() {
    android().install();
    SDK::AdsManager::getInstance()->clear();
    SDK::AdsManager::getInstance()->init();

    UserDataManager* user = UserDataManager::getInstance();
    // The manager is a singleton and may still hold the player of an earlier test in the same
    // process; on the first test there is nothing to reset.
    if (user->isSetup()) user->resetData_debug();
    GodDataManager::getInstance()->setup();
    user->setup();
    setRoute(TutorialManager::RouteEnd);
}

void GardenServicesTest::TearDown() {
    SDK::AdsManager::getInstance()->clear();
    ScreenTest::TearDown();
    // Removed last, so the overriding files still exist while the base class tears down.
    if (!overrideDir_.empty()) testsupport::removeTree(overrideDir_);
    overrideDir_.clear();
}

void GardenServicesTest::tapNode(const pf::Node* node) {
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_NE(node, nullptr);
    tap(node->worldBox().center());
}

pf::Node* GardenServicesTest::find(pf::Node* root, const std::string& path) {
    pf::Node* n = root;
    size_t start = 0;
    // For "a/b" the first pass looks up "a" below root, the second "b" below that. A missing name
    // makes n null and ends the loop, so null is returned.
    while (n != nullptr && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        n = n->childByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return n;
}

void GardenServicesTest::writeTable(const std::string& cacheName, const std::string& rowsJson) {
    pf::Files& files = pf::Files::instance();
    // The rows come comma-separated without brackets: {"id":1},{"id":2} becomes
    // {"data":[{"id":1},{"id":2}]}.
    ASSERT_TRUE(files.writeText(files.writablePath() + cacheName, "{\"data\":[" + rowsJson + "]}"));
}

void GardenServicesTest::installServerTable(const std::string& serverFile, const std::string& cacheName) {
    pf::Files& files = pf::Files::instance();
    const std::string text = files.readText(files.resourceRoot() + "/server/vivane/" + serverFile);
    ASSERT_FALSE(text.empty()) << serverFile;
    ASSERT_TRUE(files.writeText(files.writablePath() + cacheName, text));
}

void GardenServicesTest::overrideResource(const std::string& name, const std::string& text) {
    pf::Files& files = pf::Files::instance();
    // Only the first override moves the root; later ones add files to the same directory. The
    // game's folders are added back by their full paths, since the new root does not lead to them.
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
    // A scene loaded earlier could otherwise be served from the cache instead of the new file.
    pf::SceneLoader::clearCache();
}

void GardenServicesTest::setRoute(int route) {
    TutorialManager::getInstance()->setCurrentRoute(route);
}

void GardenServicesTest::advanceClock(double s) {
    pf::Clock::instance().advanceWall(s);
}

}  // namespace gardenservices
