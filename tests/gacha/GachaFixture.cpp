/*
 * Sets up files and player state for the gacha tests. Setup installs the shipped table, and a test
 * may then replace it with its own rows, as long as it does so before the code under test reads
 * them.
 */
#include "GachaFixture.h"

#include "Manager/BaseLoadDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "files/Files.h"
#include "scene/SpriteFrames.h"
#include "time/Random.h"

namespace gacha_test {

void GachaTest::prepareResources() {
    pf::Files& files = pf::Files::instance();
    files.addSearchPath("data");
    files.addSearchPath("sound_effect");
    const std::string table = files.readText(files.resourceRoot() + "/server/vivane/gacha_table_data.json");
    // The same file that writeGachaTable overwrites later.
    ASSERT_TRUE(files.writeText(files.writablePath() + "dtg", table));
    pf::SpriteFrames::instance().addSheet("images/common/common.plist");
}

void GachaTest::own(std::initializer_list<int> ids) {
    for (int id : ids) {
        // Reading the grade from the table keeps the owned entry consistent with it.
        const CharaTableData record = CharaTableDataManager::getInstance()->getData(id);
        UserDataManager::getInstance()->addHasCharaId(id, record.grade);
    }
}

void GachaTest::script(std::vector<uint32_t> values) {
    pf::Random::system().script(std::move(values));
}

void GachaTest::writeGachaTable(const std::string& rowsJson) {
    pf::Files& files = pf::Files::instance();
    // Without this, a table parsed earlier could be served instead of the new rows.
    BaseLoadDataManager::clearDocumentCache();
    ASSERT_TRUE(files.writeText(files.writablePath() + "dtg", "{\"data\":[" + rowsJson + "]}"));
}

}  // namespace gacha_test
