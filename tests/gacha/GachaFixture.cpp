/*
 * Puts the process-wide singletons into a known state before each gacha test and clears them
 * afterwards. SetUp() creates the platform first, empties the caches, installs the gacha table and
 * only then resets the user data and starts a scene. TearDown() deletes the platform last, after
 * the stage and pooled objects are gone. The helpers read results from the shared trace, or feed
 * the random source and the tables that the game code reads.
 */
#include "GachaFixture.h"
#include "testing/Hooks.h"

#include "Core/SoundManager.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "base/RefCounted.h"
#include "files/Files.h"
#include "scene/ImageInfo.h"
#include "scene/Node.h"
#include "scene/SpriteFrames.h"
#include "scenefile/SceneLoader.h"
#include "sched/Scheduler.h"
#include "support/PlatformFixture.h"
#include "time/Clock.h"
#include "time/Random.h"
#include "testing/Hooks.h"

namespace gacha_test {

void GachaTest::SetUp() {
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
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    BaseLoadDataManager::clearDocumentCache();
    // The shipped table is copied to the writable folder as "dtg", the same file writeGachaTable()
    // overwrites.
    const std::string table = files.readText(files.resourceRoot() + "/server/vivane/gacha_table_data.json");
    ASSERT_TRUE(files.writeText(files.writablePath() + "dtg", table));
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");
    SoundManager::getInstance()->reload();
    UserDataManager::getInstance()->reset();

    scene_ = pf::Scene::create();
    stage().run(scene_);
    step();
    // Drops what the set-up itself recorded, so counts in a test start at zero.
    pf::Trace::instance().clear();
}

void GachaTest::TearDown() {
    stage().scheduler().setTimeScale(1.f);
    pf::testing::resetStage();
    pf::ReleasePool::drain();
    pf::Random::system().clearScript();
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    pf::SpriteFrames::instance().removeAll();
    pf::ImageInfo::clearCache();
    pf::Files::instance().clearSearchPaths();
    // The member is a void pointer, so it must be cast back for the destructor to run.
    delete static_cast<testsupport::FreshPlatform*>(platform_);
}

const std::string& GachaTest::home() const { return static_cast<testsupport::FreshPlatform*>(platform_)->home(); }

pf::Point GachaTest::centreOf(const pf::Node* node) { return node->worldBox().center(); }

int GachaTest::effects(const std::string& file) {
    int n = 0;
    // Matches the start of the record only, so details after the file name do not matter.
    for (const pf::TraceRecord& r : pf::Trace::instance().channel("sound.effect"))
        if (r.text.rfind(file, 0) == 0) ++n;
    return n;
}

std::vector<std::string> GachaTest::lines(const std::string& channel) {
    std::vector<std::string> out;
    for (const pf::TraceRecord& r : pf::Trace::instance().channel(channel)) out.push_back(r.text);
    return out;
}

void GachaTest::own(std::initializer_list<int> ids) {
    for (int id : ids) {
        const CharaTableData record = CharaTableDataManager::getInstance()->getData(id);
        UserDataManager::getInstance()->addHasCharaId(id, record.grade);
    }
}

void GachaTest::script(std::vector<uint32_t> values) { pf::Random::system().script(std::move(values)); }

void GachaTest::writeGachaTable(const std::string& rowsJson) {
    pf::Files& files = pf::Files::instance();
    // Without this, a table parsed earlier could be used instead of the new rows.
    BaseLoadDataManager::clearDocumentCache();
    ASSERT_TRUE(files.writeText(files.writablePath() + "dtg", "{\"data\":[" + rowsJson + "]}"));
}

}  // namespace gacha_test
