// Per-record life and enemy files, their indexes, the splitting download and the enemy picks.

#include <gtest/gtest.h>

#include <map>

#include "LocalTableServer.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/EnemyTableDataManager.h"
#include "TableFixture.h"
#include "files/Files.h"
#include "time/Random.h"

namespace {

class CharaEnemyTest : public tables_test::TableTest {};

// The numbers are mostly distinct, so a value read from the wrong key shows up. gacha_type_id 3 is
// expected back as grade Star3, and attribute_type_id 3 as Green.
const char* const kLife7 = R"({"id":7,"name":"ピコ","gacha_type_id":3,"chara_type_id":2,"suicide_type":4,)"
                           R"("skill_type_id":5,"attribute_type_id":3,"attack":42})";

// A record is all or nothing: the first half checks a complete one field by field, the second that
// a single unusable field gives the null record instead of a half-filled one.
TEST_F(CharaEnemyTest, LifeRecordReadsEveryFieldAndBrokenFilesGiveTheDefault) {
    writeResource("ctd7", kLife7);
    const CharaTableData life = CharaTableDataManager::getInstance()->getData(7);
    EXPECT_EQ(life.id, 7);
    EXPECT_EQ(life.name, "ピコ");
    EXPECT_EQ(life.grade, ConstEnum::CharaGrade::Star3);
    EXPECT_EQ(life.charaType(), ConstEnum::CharaType::Type2);
    EXPECT_EQ(life.suicideType, 4);
    EXPECT_EQ(life.skillType, 5);
    EXPECT_EQ(life.attribute, ConstEnum::Attribute::Green);
    EXPECT_EQ(life.attack, 42);
    EXPECT_EQ(life.getAttributeBallImage(), "c_ball_green.png");

    // In order: empty text, cut-off JSON, an array where an object is needed, a row without id and
    // other fields, an id given as text, and a fractional gacha_type_id. The last two are complete
    // apart from that one value, so they show that numbers are neither parsed from text nor
    // rounded.
    const char* const broken[] = {
        "",
        "{",
        "[]",
        R"({"name":"x","gacha_type_id":3})",
        R"({"id":"8","name":"x","gacha_type_id":3,"chara_type_id":2,"suicide_type":4,"skill_type_id":5,"attribute_type_id":3,"attack":42})",
        R"({"id":8,"name":"x","gacha_type_id":3.5,"chara_type_id":2,"suicide_type":4,"skill_type_id":5,"attribute_type_id":3,"attack":42})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        writeResource("ctd8", text);
        const CharaTableData d = CharaTableDataManager::getInstance()->getData(8);
        // The null record still carries usable enum values, Type1, Red and None, so callers that
        // skip isNull() read these and not leftovers of the broken row.
        EXPECT_TRUE(d.isNull());
        EXPECT_EQ(d.type, ConstEnum::CharaType::Type1);
        EXPECT_EQ(d.attribute, ConstEnum::Attribute::Red);
        EXPECT_EQ(d.grade, ConstEnum::CharaGrade::None);
    }
    // No file exists for this id; a missing record answers just like a broken one.
    EXPECT_TRUE(CharaTableDataManager::getInstance()->getData(12345).isNull());
}

TEST_F(CharaEnemyTest, BallImages) {
    // Only 1, 2 and 3 have a picture of their own. The values around them, 0, 7 and -1, fall
    // through to the black ball, so a bad attribute still yields an image name.
    const std::pair<int, const char*> cases[] = {{1, "c_ball_red.png"},   {2, "c_ball_blue.png"},
                                                 {3, "c_ball_green.png"}, {0, "c_ball_black.png"},
                                                 {7, "c_ball_black.png"}, {-1, "c_ball_black.png"}};
    for (const auto& [attr, image] : cases) {
        EXPECT_EQ(CharaTableData::getAttributeBallImage(static_cast<ConstEnum::Attribute>(attr)), image);
    }
}

// Two index files are covered: fjafo holds the flat list of ids, drib maps "g" plus the grade
// number to the ids of that grade. Neither exists at the start, which must read as empty and not
// as an error.
TEST_F(CharaEnemyTest, IndexesMissingOrDamagedGiveEmptyLists) {
    auto* charas = CharaTableDataManager::getInstance();
    EXPECT_TRUE(charas->getCharaIds().empty());
    EXPECT_EQ(charas->getCharaCount(), 0);
    EXPECT_TRUE(charas->getCharaIdsFromGrade(ConstEnum::CharaGrade::Star1).empty());
    writeResource("fjafo", "<plist><array><integer>3</integer><string>4</string>");  // damaged
    EXPECT_EQ(charas->getCharaCount(), 0);
    // Damage inside a readable index stays local: the text "x" is dropped from g2 while 5 and 6
    // keep their order, and g3, which is no list, counts as empty.
    pf::ValueDict byGrade{{"g2", pf::Value(pf::ValueList{pf::Value(5), pf::Value("x"), pf::Value(6)})},
                          {"g3", pf::Value("not a list")}};
    ASSERT_TRUE(pf::Files::instance().writePlist(resources_ + "/data/drib", byGrade));
    const pf::ValueList g2 = charas->getCharaIdsFromGrade(ConstEnum::CharaGrade::Star2);
    ASSERT_EQ(g2.size(), 2u);
    EXPECT_EQ(g2[0].toInt(), 5);
    EXPECT_EQ(g2[1].toInt(), 6);
    EXPECT_TRUE(charas->getCharaIdsFromGrade(ConstEnum::CharaGrade::Star3).empty());

    // The index is read once per version of its file.
    const uint64_t parsed = BaseLoadDataManager::parseCount();
    for (int i = 0; i < 10; ++i) {
        charas->getCharaIdsFromGrade(ConstEnum::CharaGrade::Star2);
    }
    // The count was taken after g2 and g3 had been looked up, so the index was already parsed and
    // ten more lookups must add nothing to it.
    EXPECT_EQ(BaseLoadDataManager::parseCount(), parsed);
    // Replacing the file is enough to make the next lookup read it again; nothing here tells the
    // manager to drop what it holds.
    byGrade["g2"] = pf::Value(pf::ValueList{pf::Value(9)});
    ASSERT_TRUE(pf::Files::instance().writePlist(resources_ + "/data/drib", byGrade));
    EXPECT_EQ(charas->getCharaIdsFromGrade(ConstEnum::CharaGrade::Star2), (pf::ValueList{pf::Value(9)}));
}

// One downloaded table becomes one ctd file per row plus the two indexes. The second half sends a
// table with a bad row to show that the split is not done partially.
TEST_F(CharaEnemyTest, SplittingDownloadWritesRecordsAndIndexesIntoTheWritableDirectory) {
    tables_test::LocalTableServer server;
    BaseLoadDataManager::setBaseUrl(server.baseUrl());
    // Builds a row as compact JSON, with a nested "extra" field the record does not use. The same
    // text is later compared with the stored file, so spacing and key order matter here.
    auto life = [](int id, int grade) {
        return "{\"id\":" + std::to_string(id) + ",\"name\":\"n" + std::to_string(id) +
               "\",\"gacha_type_id\":" + std::to_string(grade) +
               ",\"chara_type_id\":1,\"suicide_type\":1,\"skill_type_id\":1,\"attribute_type_id\":2,\"attack\":3,"
               "\"extra\":[1,{\"k\":\"v\"}]}";
    };
    server.set("/vivane/chara_table_data.json", 200,
               "{\"data\":[" + life(21, 3) + "," + life(22, 3) + "," + life(50, 5) + "]}");
    // The shipped record of 21 is older; the downloaded one wins afterwards.
    writeResource(
        "ctd21",
        R"({"id":21,"name":"old","gacha_type_id":1,"chara_type_id":1,"suicide_type":1,"skill_type_id":1,"attribute_type_id":1,"attack":1})");
    int ok = 0;
    int failed = 0;
    // The callbacks capture the counters by reference and run while pumpUntil is waiting, so both
    // counters have to outlive that wait.
    CharaTableDataManager::getInstance()->load([&] { ++ok; }, [&] { ++failed; });
    ASSERT_TRUE(tables_test::pumpUntil([&] { return ok + failed > 0; }));
    EXPECT_EQ(ok, 1);

    // Only grades that occur get a key: rows 21 and 22 share g3, 50 goes to g5, and there is no
    // empty list for the others, hence a size of 2.
    const pf::ValueDict drib = pf::Files::instance().readPlistMap(cachePath("drib"));
    ASSERT_EQ(drib.size(), 2u);
    EXPECT_EQ(drib.at("g3"), pf::Value(pf::ValueList{pf::Value(21), pf::Value(22)}));
    EXPECT_EQ(drib.at("g5"), pf::Value(pf::ValueList{pf::Value(50)}));
    // The flat index keeps the ids in the order of the rows.
    EXPECT_EQ(pf::Files::instance().readPlistList(cachePath("fjafo")),
              (pf::ValueList{pf::Value(21), pf::Value(22), pf::Value(50)}));
    EXPECT_EQ(readCache("ctd50"), life(50, 5));  // the row object, compact, with what else it holds
    // The split writes to the writable directory alone; the resource directory must not gain an
    // index.
    EXPECT_FALSE(pf::Files::instance().exists(resources_ + "/data/drib"));

    auto* charas = CharaTableDataManager::getInstance();
    // Both copies of 21 exist now. "n21" instead of "old" proves that the writable one is looked
    // up first.
    EXPECT_EQ(charas->getData(21).name, "n21");
    EXPECT_EQ(charas->getCharaCount(), 3);
    EXPECT_EQ(charas->getCharaIdsFromGrade(ConstEnum::CharaGrade::Star3).size(), 2u);

    // A bad table stores nothing and fails once.
    server.set("/vivane/chara_table_data.json", 200, "{\"data\":[" + life(23, 3) + ",{\"id\":24}]}");
    // Both counters must go back to zero, or the wait below would end at once on the result of the
    // first load.
    ok = failed = 0;
    charas->load([&] { ++ok; }, [&] { ++failed; });
    ASSERT_TRUE(tables_test::pumpUntil([&] { return ok + failed > 0; }));
    EXPECT_EQ(failed, 1);
    // Row 23 is complete by itself, but row 24 has only an id. The whole table is refused, so 23
    // gets no file either and the old index of three ids stays.
    EXPECT_TRUE(charas->getData(23).isNull());
    EXPECT_EQ(charas->getCharaCount(), 3);
}

// The kind selects the file by adding to the id: nothing for Normal, 1000 for MidBoss, 2000 for
// Boss. Rare has no range of its own and reads the Normal file, so id 5 gives etd5, etd1005,
// etd2005 and etd5 again.
TEST_F(CharaEnemyTest, EnemyFileFollowsTheKindOffset) {
    writeResource("etd5", R"({"id":5,"name":"ordinary","attribute_type_id":1})");
    writeResource("etd1005", R"({"id":1005,"name":"mid","attribute_type_id":2})");
    writeResource("etd2005", R"({"id":2005,"name":"boss","attribute_type_id":3})");
    const std::pair<ConstEnum::EnemyType, const char*> cases[] = {{ConstEnum::EnemyType::Normal, "ordinary"},
                                                                  {ConstEnum::EnemyType::MidBoss, "mid"},
                                                                  {ConstEnum::EnemyType::Boss, "boss"},
                                                                  {ConstEnum::EnemyType::Rare, "ordinary"}};
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(EnemyTableDataManager::getInstance()->getData(5, type).name, name);
    }
    // The record keeps the id written in its file, so asking for 5 as a boss returns 2005. Code
    // that needs the plain id has to keep the one it asked with.
    EXPECT_EQ(EnemyTableDataManager::getInstance()->getData(5, ConstEnum::EnemyType::Boss).id, 2005);
    EXPECT_TRUE(EnemyTableDataManager::getInstance()->getData(6, ConstEnum::EnemyType::Normal).isNull());
    // Adding 2000 to the largest int would overflow, which is undefined for signed numbers; the
    // result stays at the maximum instead.
    EXPECT_EQ(EnemyTableDataManager::storedId(std::numeric_limits<int>::max(), ConstEnum::EnemyType::Boss),
              std::numeric_limits<int>::max());
}

TEST_F(CharaEnemyTest, EnemySplitWritesOneFilePerStoredIdAndKeepsTheClientTimeOuts) {
    tables_test::LocalTableServer server;
    BaseLoadDataManager::setBaseUrl(server.baseUrl());
    server.set(
        "/vivane/enemy_table_data.json", 200,
        R"({"data":[{"id":7,"name":"e7","attribute_type_id":1},{"id":1007,"name":"m7","attribute_type_id":2}]})");
    auto& client = pf::HttpClient::getInstance();
    // 11 and 12 are arbitrary marks: the client is shared, and a load that changed its time-outs
    // without putting them back would show in the two checks after the wait.
    client.setConnectTimeout(11);
    client.setReadTimeout(12);
    int ok = 0;
    // The failure callback is empty because a failed load leaves ok at 0, and the wait then fails
    // the test.
    EnemyTableDataManager::getInstance()->load([&] { ++ok; }, [] {});
    ASSERT_TRUE(tables_test::pumpUntil([&] { return ok == 1; }));
    EXPECT_EQ(client.connectTimeout(), 11);
    EXPECT_EQ(client.readTimeout(), 12);
    EXPECT_EQ(readCache("etd1007"), R"({"id":1007,"name":"m7","attribute_type_id":2})");
    // Id 7 as MidBoss leads to stored id 1007, so the file names of the split and those of the
    // lookup have to follow the same rule.
    EXPECT_EQ(EnemyTableDataManager::getInstance()->getData(7, ConstEnum::EnemyType::MidBoss).name, "m7");
    EXPECT_EQ(EnemyTableDataManager::getInstance()->getData(7, ConstEnum::EnemyType::Normal).name, "e7");
    client.setConnectTimeout(30);
    client.setReadTimeout(60);
}

TEST_F(CharaEnemyTest, MidBossOrder) {
    // The order is a fixed cycle of 14 ids. The loop runs to 28 to go through it twice and show
    // that n = 14 starts again at 13.
    const int expected[] = {13, 1, 5, 6, 3, 10, 11, 9, 7, 4, 12, 8, 14, 2};
    auto* enemies = EnemyTableDataManager::getInstance();
    for (int n = 0; n < 28; ++n) {
        EXPECT_EQ(enemies->getMidBossId(n), expected[n % 14]) << n;
    }
    // Read as unsigned: -1 is 4294967295, which is 3 modulo 14.
    EXPECT_EQ(enemies->getMidBossId(-1), expected[3]);
}

TEST_F(CharaEnemyTest, RandomEnemyIdCoversOneToNinety) {
    auto& random = pf::Random::system();
    // The id is the random number modulo 90, plus 1. So 0 gives 1, 89 gives 90, 90 wraps to 1, 179
    // leaves 89 and gives 90, and the largest 32-bit value leaves 75 and gives 76.
    random.script({0, 89, 90, 179, 4294967295u});
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(EnemyTableDataManager::getInstance()->getRandomEnemyId());
    }
    // The random source is shared by the whole process, so the script is removed before other code
    // draws from it.
    random.clearScript();
    EXPECT_EQ(ids, (std::vector<int>{1, 90, 1, 90, 1 + static_cast<int>(4294967295u % 90)}));
}

}  // namespace
