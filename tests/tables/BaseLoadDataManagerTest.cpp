// The download that replaces a cache file only with a good table, and the reading of
// table files through the parsed-document cache.

#include <gtest/gtest.h>

#include "LocalTableServer.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/ConfigDataManager.h"
#include "Manager/GodLevelDataManager.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/MissionTableDataManager.h"
#include "Manager/SerialTableDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "Manager/TableDocumentCache.h"
#include "Manager/TrainerTableDataManager.h"
#include "TableFixture.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "net/HttpClient.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

using tables_test::LocalTableServer;
using tables_test::pumpUntil;

namespace {

// The table that stands in the cache before a download. Its 60 is what a lookup must still return
// when the download is refused.
const char* const kGoodOld = R"({"data":[{"type":"boost_time","value":60}]})";
// A complete stage row. hp and boss_hp are quoted strings while the other values are plain
// numbers.
const char* const kOneStageRow =
    R"({"data":[{"id":1,"story_id":0,"next_story_stage_id":0,"bg_id":1,"field_id":1,"hp":"10","drop_coin":1,)"
    R"("drop_item":0,"rate_drop_item":0,"boss_hp":"100","boss_drop_coin":5,"boss_drop_item":0,)"
    R"("boss_rate_drop_item":0,"bonus_item_id":0,"bonus_item_value":0}]})";

// Points the table managers at a server inside the test process, so each test decides the status
// and body that a download gets. The server is a member, so it is there before SetUp asks for its
// address and outlives TearDown.
class LoaderTest : public tables_test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        BaseLoadDataManager::setBaseUrl(server_.baseUrl());
    }
    void TearDown() override {
        // Transfers still under way are finished and their completions delivered while the fixture
        // stands. Otherwise a late one could reach the next test.
        pf::testing::waitForHttpTransfers();
        pf::HttpClient::getInstance().deliverCompleted();
        TableTest::TearDown();
    }

    // Loads the configuration table once; returns "success" / "failure" / "none".
    std::string loadConfig() {
        int successes = 0;
        int failures = 0;
        ConfigDataManager::getInstance()->load([&] { ++successes; }, [&] { ++failures; });
        // The callbacks hold references to the two counters above, so the function has to stay
        // here until one has run. EXPECT is used because ASSERT cannot return from a function that
        // yields a string.
        EXPECT_TRUE(pumpUntil([&] { return successes + failures > 0; }));
        // Exactly one callback, exactly once.
        tables_test::pumpSteps(3);
        EXPECT_EQ(successes + failures, 1);
        return successes ? "success" : failures ? "failure" : "none";
    }

    LocalTableServer server_;
};

// One download that must be refused. label names the case in a failure message, and logLine is a
// piece of text that the log has to contain.
struct BadBody {
    const char* label;
    int status;
    const char* body;
    const char* logLine;
};

TEST_F(LoaderTest, BadDownloadsFailOnceAndKeepTheCacheFile) {
    // The cases fail at three stages: the body is no JSON, the JSON has the wrong shape, or the
    // HTTP status is an error. The 500 case carries a table that would pass by itself, which shows
    // that the status alone is enough to refuse it.
    const BadBody cases[] = {
        {"html error page", 200, "<html><body>Service Unavailable</body></html>", "parse error!!"},
        {"xml error page", 200, "<?xml version=\"1.0\"?><Error><Code>NoSuchKey</Code></Error>", "parse error!!"},
        {"empty body", 200, "", "parse error!!"},
        {"no data member", 200, R"({"x":1})", "data error!!"},
        {"data is an object", 200, R"({"data":{}})", "data error!!"},
        {"data holds a non-object row", 200, R"({"data":[{"type":"a","value":1},3]})", "data error!!"},
        {"row lacks its key", 200, R"({"data":[{"value":1}]})", "data error!!"},
        {"root is an array", 200, R"([{"data":[]}])", "data error!!"},
        {"server error with a valid body", 500, R"({"data":[{"type":"boost_time","value":5}]})", "HTTP status 500"},
        {"not found", 404, R"({"data":[]})", "HTTP status 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Written anew for each case, so that one case which damaged the file cannot spoil the
        // next.
        writeCache("figcon", kGoodOld);
        server_.set("/vivane/config_data.json", c.status, c.body);
        // A capture for each case, so that a line logged by an earlier case cannot satisfy the
        // check below.
        pf::LogCapture log;
        EXPECT_EQ(loadConfig(), "failure");
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_EQ(readCache("figcon"), kGoodOld);
        // The file check above covers the bytes on disk; this lookup also covers what the manager
        // serves from its parsed documents.
        EXPECT_FLOAT_EQ(ConfigDataManager::getInstance()->getBoostTime(), 60.f);
    }
}

TEST_F(LoaderTest, GoodDownloadIsStoredByteForByteAndSeenByTheNextLookup) {
    writeCache("figcon", kGoodOld);
    // This lookup matters for more than its value: it gets the old table parsed before the
    // download, so the 90.5 at the end proves that the parsed copy was replaced too.
    EXPECT_FLOAT_EQ(ConfigDataManager::getInstance()->getBoostTime(), 60.f);
    // Odd spacing and an extra root member survive unchanged.
    const std::string body = "{ \"data\" : [ {\"type\":\"boost_time\",\"value\":90.5} ],\n \"rev\": 7 }";
    server_.set("/vivane/config_data.json", 200, body);
    EXPECT_EQ(loadConfig(), "success");
    EXPECT_EQ(readCache("figcon"), body);
    EXPECT_FLOAT_EQ(ConfigDataManager::getInstance()->getBoostTime(), 90.5f);
}

// A downloaded table is written atomically and made durable with the rest of the queue.
TEST_F(LoaderTest, DownloadedTablesWaitForOneDurabilityPoint) {
    // Empties the batch first, so that the count of 1 below comes from this download alone.
    pf::Files::instance().syncBatchedWrites();
    server_.set("/vivane/config_data.json", 200, R"({"data":[{"type":"boost_time","value":5}]})");
    EXPECT_EQ(loadConfig(), "success");
    EXPECT_EQ(readCache("figcon"), R"({"data":[{"type":"boost_time","value":5}]})");
    // The new file can already be read here although its write is still counted as waiting.
    // syncDownloadedTables then brings the count to 0.
    EXPECT_EQ(pf::Files::instance().batchedWriteCount(), 1u);
    EXPECT_TRUE(BaseLoadDataManager::syncDownloadedTables());
    EXPECT_EQ(pf::Files::instance().batchedWriteCount(), 0u);
}

// Most starts download the tables the cache already holds: those are kept as they are, so
// the queue's durability point has nothing to do. A body of the same size with other bytes
// is still a new table.
TEST_F(LoaderTest, ABodyEqualToTheCachedCopyIsNeitherWrittenNorSynced) {
    const std::string held = R"({"data":[{"type":"boost_time","value":5}]})";
    const std::string changed = R"({"data":[{"type":"boost_time","value":7}]})";
    // With equal sizes, a comparison by length could not tell the two bodies apart; they differ
    // only in the digit 5 or 7.
    ASSERT_EQ(held.size(), changed.size());
    writeCache("figcon", held);
    pf::Files& files = pf::Files::instance();
    // Taken after the cache file is written and before the download, so any further write by the
    // load would raise it.
    const uint64_t writes = files.stamp(cachePath("figcon")).writes;

    server_.set("/vivane/config_data.json", 200, held);
    EXPECT_EQ(loadConfig(), "success");
    EXPECT_EQ(files.stamp(cachePath("figcon")).writes, writes);
    EXPECT_EQ(files.batchedWriteCount(), 0u);

    server_.set("/vivane/config_data.json", 200, changed);
    EXPECT_EQ(loadConfig(), "success");
    EXPECT_EQ(readCache("figcon"), changed);
    // The first load left nothing in the batch, so this one write belongs to the changed body.
    EXPECT_EQ(files.batchedWriteCount(), 1u);
    EXPECT_FLOAT_EQ(ConfigDataManager::getInstance()->getBoostTime(), 7.f);
}

TEST_F(LoaderTest, RequestNamesTheFolderFileAndTimeWithThirtySecondTimeOuts) {
    auto& client = pf::HttpClient::getInstance();
    // Values other than 30, so that the checks below show the load setting both time-outs itself.
    client.setConnectTimeout(5);
    client.setReadTimeout(7);
    // The request carries the wall clock in whole seconds, so the clock is fixed to make the
    // address predictable.
    pf::Clock::instance().setWall(1768446000.0);
    server_.set("/vivane/config_data.json", 200, R"({"data":[]})");
    // The result is ignored: an empty configuration table counts as a failure, but the request has
    // been sent by then, and that is what this test looks at.
    loadConfig();
    EXPECT_EQ(client.connectTimeout(), 30);
    EXPECT_EQ(client.readTimeout(), 30);
    int done = 0;
    // Both callbacks raise the same counter, because here the end of the transfer matters and not
    // its outcome.
    ConfigDataManager::getInstance()->load([&] { ++done; }, [&] { ++done; });
    ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
    const auto targets = server_.targets();
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets[0], "/vivane/config_data.json?nocache=1768446000");
    // A request in the same second asks for the same address.
    EXPECT_EQ(targets[0].substr(0, targets[0].find('=')), targets[1].substr(0, targets[1].find('=')));
}

TEST_F(LoaderTest, StageLoadNamesItsStageAndTheBaseLoadDoesNothing) {
    server_.set("/vivane/stage_3_table_data.json", 200, kOneStageRow);
    int done = 0;
    // The stage number goes into both names: 3 asks for stage_3_table_data.json and fills the
    // cache file dtst3. The failure callback does nothing, so a failed load shows as the wait
    // below running out.
    StageTableDataManager::getInstance()->load(
        3, [&] { ++done; }, [] {});
    ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
    EXPECT_EQ(readCache("dtst3"), kOneStageRow);

    int calls = 0;
    // The cast reaches the load that takes two callbacks and no stage number. Neither callback may
    // run, and no request may be sent.
    static_cast<const BaseLoadDataManager*>(StageTableDataManager::getInstance())
        ->load([&] { ++calls; }, [&] { ++calls; });
    tables_test::pumpSteps(3);
    EXPECT_EQ(calls, 0);
    // The single request is the one for stage 3 above.
    EXPECT_EQ(server_.targets().size(), 1u);
}

TEST_F(LoaderTest, FailedCacheWriteIsAFailure) {
    writeCache("figcon", kGoodOld);
    server_.set("/vivane/config_data.json", 200, R"({"data":[{"type":"boost_time","value":5}]})");
    // The download itself is good, so the failure can come only from storing it. The old file
    // survives because new content takes its place by a rename, and that is the step made to fail.
    pf::testing::failNextRename();
    EXPECT_EQ(loadConfig(), "failure");
    EXPECT_EQ(readCache("figcon"), kGoodOld);
}

// A body above the size limit fails the transfer: nothing is parsed or written.
TEST_F(LoaderTest, BodiesAboveTheSizeLimitAreRefused) {
    EXPECT_EQ(BaseLoadDataManager::maxDownloadBytes(), 4u * 1024u * 1024u);
    const std::string body = R"({"data":[{"type":"boost_time","value":5}]})";
    // One limit, with the outcome and the boost time expected under it: 5 comes from the new
    // table, 60 from the old one.
    struct Case {
        size_t limit;
        const char* outcome;
        float boostTime;
    };
    // The body is 42 bytes long. A limit of 42 lets it through, so the limit itself is still
    // allowed, and a limit of 41 refuses it.
    for (const Case& c : {Case{body.size(), "success", 5.f}, Case{body.size() - 1, "failure", 60.f}}) {
        SCOPED_TRACE(c.limit);
        writeCache("figcon", kGoodOld);
        server_.set("/vivane/config_data.json", 200, body);
        BaseLoadDataManager::setMaxDownloadBytes(c.limit);
        pf::LogCapture log;
        EXPECT_EQ(loadConfig(), c.outcome);
        EXPECT_FLOAT_EQ(ConfigDataManager::getInstance()->getBoostTime(), c.boostTime);
        if (std::string(c.outcome) == "failure") {
            EXPECT_TRUE(log.contains("config_data.json: download failed: body above the limit of 41 bytes"));
            EXPECT_EQ(readCache("figcon"), kGoodOld);
        }
    }
    // The limit is static and outlives this test, so the default has to be put back for the tests
    // that follow.
    BaseLoadDataManager::setMaxDownloadBytes(4u * 1024u * 1024u);
}

// An empty table is refused where the game cannot run without rows, and kept elsewhere.
TEST_F(LoaderTest, EmptyTablesAreRefusedOnlyWhereTheGameNeedsRows) {
    // One table with the file asked of the server, the cache file it fills, and whether an empty
    // table is refused. The load is wrapped in a function because the managers are separate
    // classes and the stage table also needs a number.
    struct Case {
        const char* file;
        const char* cache;
        std::function<void(std::function<void()>, std::function<void()>)> load;
        bool refused;
    };
    const Case cases[] = {
        {"config_data.json", "figcon", [](auto ok, auto ko) { ConfigDataManager::getInstance()->load(ok, ko); }, true},
        {"god_level_data.json", "dog", [](auto ok, auto ko) { GodLevelDataManager::getInstance()->load(ok, ko); },
         true},
        {"stage_5_table_data.json", "dtst5",
         [](auto ok, auto ko) { StageTableDataManager::getInstance()->load(5, ok, ko); }, true},
        {"mission_table_data.json", "dtm",
         [](auto ok, auto ko) { MissionTableDataManager::getInstance()->load(ok, ko); }, false},
        {"login_bonus_table_data.json", "dtbl",
         [](auto ok, auto ko) { LoginBonusTableDataManager::getInstance()->load(ok, ko); }, false},
        {"serial_table_data.json", "dtsc",
         [](auto ok, auto ko) { SerialTableDataManager::getInstance()->load(ok, ko); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // This row has none of the members the tables use. That does no harm, since the test
        // compares the file's bytes and looks up no row in it.
        const std::string old = R"({"data":[{"kept":1}]})";
        writeCache(c.cache, old);
        server_.set(std::string("/vivane/") + c.file, 200, R"({"data":[]})");
        int successes = 0;
        int failures = 0;
        pf::LogCapture log;
        c.load([&] { ++successes; }, [&] { ++failures; });
        ASSERT_TRUE(pumpUntil([&] { return successes + failures > 0; }));
        // Checking for exactly 0 or 1 failures also covers the other outcome: the wait above ended
        // because one of the two callbacks ran.
        EXPECT_EQ(failures, c.refused ? 1 : 0);
        EXPECT_EQ(log.contains("data error!!"), c.refused);
        // A refused table leaves the old bytes in place, and an accepted empty one replaces them.
        EXPECT_EQ(readCache(c.cache), c.refused ? old : std::string(R"({"data":[]})"));
    }
}

// A cache file that cannot be written is a failure traced with its path and the reason.
TEST_F(LoaderTest, AnUnwritableCacheFileIsTracedAsAStorageFailure) {
    const std::string path = pf::Files::instance().writablePath() + "figcon";
    ASSERT_TRUE(pf::Files::instance().makeDirectory(path));  // a folder where the file goes
    server_.set("/vivane/config_data.json", 200, R"({"data":[{"type":"boost_time","value":5}]})");
    // Cleared just before the load, so that the single storage warning expected below is its own.
    pf::Trace::instance().clear();
    EXPECT_EQ(loadConfig(), "failure");
    const auto storage = pf::Trace::instance().channel("warn.table_storage");
    ASSERT_EQ(storage.size(), 1u);
    // The system's reason is part of the text: a file cannot be renamed over a directory.
    EXPECT_EQ(storage[0].text, "cache file " + path + " could not be written: rename: Is a directory");
    EXPECT_TRUE(pf::Files::instance().isDirectory(path));
}

TEST_F(LoaderTest, UnreachableServerIsAFailure) {
    // Nothing is expected to listen on this port, so the connection fails before there is any HTTP
    // status or body to judge.
    BaseLoadDataManager::setBaseUrl("http://127.0.0.1:1/");
    EXPECT_EQ(loadConfig(), "failure");
}

TEST_F(LoaderTest, ShippedTableLoadWritesIntoTheWritableDirectoryAndWins) {
    writeResourceRows("dtt", R"({"price":100})");
    // Reads the shipped price before the download, so that the 250 below shows the written copy
    // taking over from a table already in use.
    EXPECT_EQ(TrainerTableDataManager::getInstance()->getPrice(0), 100);
    server_.set("/vivane/trainer_table_data.json", 200, R"({"data":[{"price":250}]})");
    int done = 0;
    TrainerTableDataManager::getInstance()->load([&] { ++done; }, [] {});
    ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
    EXPECT_EQ(readCache("dtt"), R"({"data":[{"price":250}]})");
    EXPECT_EQ(TrainerTableDataManager::getInstance()->getPrice(0), 250);
}

class DocumentCacheTest : public tables_test::TableTest {};

TEST_F(DocumentCacheTest, FullPathFollowsTheSource) {
    // One name gets two answers: this manager leaves it bare, while GodLevelDataManager puts it
    // under the writable directory.
    EXPECT_EQ(TrainerTableDataManager::getInstance()->getFileFullPath("dla"), "dla");
    EXPECT_EQ(GodLevelDataManager::getInstance()->getFileFullPath("dla"), pf::Files::instance().writablePath() + "dla");
}

// With and without the kernel's change notices (where they are unavailable the file's
// stamp is compared on every lookup).
class DocumentCacheModeTest : public tables_test::TableTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TableTest::SetUp();
        pf::testing::setChangeNoticesEnabled(GetParam());
        // Clearing after the switch makes the first lookup read its file under the chosen mode,
        // not reuse a document cached under the other one.
        BaseLoadDataManager::clearDocumentCache();
    }
    void TearDown() override {
        // The switch is shared by the whole process, so it is turned on again whatever value this
        // run used.
        pf::testing::setChangeNoticesEnabled(true);
        BaseLoadDataManager::clearDocumentCache();
        TableTest::TearDown();
    }
};

// Runs each TEST_P of the fixture twice, with notices on and then off, so both ways of noticing a
// change have to give the same results.
INSTANTIATE_TEST_SUITE_P(Notices, DocumentCacheModeTest, ::testing::Values(true, false));

TEST_P(DocumentCacheModeTest, UnchangedFileIsParsedOnceAndAReplacedFileAgain) {
    writeCacheRows("dog", R"({"level":1,"max_coin":10,"trainer_level":1,"fridge_level":1,"farm_level":1,
                              "levelup_chara_level":0,"require_levelup_chara_level":0})");
    auto* god = GodLevelDataManager::getInstance();
    EXPECT_EQ(god->getData(1).maxCoin, 10);
    // Taken after the first lookup, which had to parse the file. The twenty lookups that follow
    // may not raise it.
    const uint64_t parsed = BaseLoadDataManager::parseCount();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(god->getData(1).maxCoin, 10);
    }
    EXPECT_EQ(BaseLoadDataManager::parseCount(), parsed);

    // Replaced through the file service (same size): seen at once.
    writeCacheRows("dog", R"({"level":1,"max_coin":20,"trainer_level":1,"fridge_level":1,"farm_level":1,
                              "levelup_chara_level":0,"require_levelup_chara_level":0})");
    // 10 and 20 have the same number of digits, so the size of the file gives no hint of the
    // change.
    EXPECT_EQ(god->getData(1).maxCoin, 20);

    // Replaced behind the file service's back, with another size: seen from the next step.
    {
        // Writing with plain stdio goes round pf::Files, which therefore hears nothing of the
        // change. 300 has one digit more, so the size differs this time.
        std::FILE* f = std::fopen(cachePath("dog").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string text = R"({"data":[{"level":1,"max_coin":300,"trainer_level":1,"fridge_level":1,)"
                                 R"("farm_level":1,"levelup_chara_level":0,"require_levelup_chara_level":0}]})";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(god->getData(1).maxCoin, 20) << "within the step the table is not asked again";
    // The step ends the period in which the table is taken as it was last seen. Without it the
    // lookup would still give 20.
    tables_test::pumpSteps(1);
    EXPECT_EQ(god->getData(1).maxCoin, 300);

    // Removed: an empty table again.
    ASSERT_TRUE(pf::Files::instance().removeFile(cachePath("dog")));
    // The removal went through the file service, so it shows at once, with no step in between.
    EXPECT_TRUE(god->getData(1).isNull());
}

// An attack-level row whose growth-type-1 weight is `weight`.
std::string attackRow(int level, double weight) {
    // std::to_string writes six decimals, so 1.5 becomes 1.500000. The weights used here are
    // multiples of a quarter and come through exactly.
    std::string row = "{\"level\":" + std::to_string(level) + ",\"weight_1\":" + std::to_string(weight) +
                      ",\"weight_2\":2,\"weight_3\":3,\"level_up_value_1\":1,\"level_up_value_2\":1,"
                      "\"level_up_value_3\":1";
    for (int n = 1; n <= 7; ++n) {
        // Each coin cost is ten times its number, so a wrong column would show: the first grade
        // must read 10, the second would read 20.
        row += ",\"require_levelup_coin_" + std::to_string(n) + "\":" + std::to_string(n * 10);
    }
    return row + "}";
}

TEST_P(DocumentCacheModeTest, ConvertedRowsGoWithTheTableVersion) {
    const auto star = ConstEnum::CharaGrade::Star1;
    const auto type1 = static_cast<ConstEnum::CharaType>(1);
    writeResourceRows("dla", attackRow(1, 1.5) + "," + attackRow(2, 2.5));
    auto* attack = AttackLevelDataManager::getInstance();
    // These lookups make the manager convert the rows, so the replacement below has something
    // outdated to get rid of.
    EXPECT_DOUBLE_EQ(attack->getData(2, star).getWeight(type1), 2.5);
    EXPECT_EQ(attack->getData(2, star).getRequireLevelupCoin(ConstEnum::CharaGrade::Star1), 10);

    // Replaced through the file service within the step: every kind of lookup sees it.
    writeResourceRows("dla", attackRow(2, 7.25) + "," + attackRow(3, 8.5));
    // The new table changes level 2, drops level 1 and adds level 3, so rows kept from the old
    // version would show in one of the checks that follow.
    EXPECT_DOUBLE_EQ(attack->getData(2, star).getWeight(type1), 7.25);
    EXPECT_TRUE(attack->getData(1, star).isNull());
    const auto all = attack->getDatas(star);
    ASSERT_EQ(all.size(), 2u);
    // The list begins at level 2 because level 1 is gone.
    EXPECT_EQ(all[0].level, 2);
    EXPECT_DOUBLE_EQ(all[1].getWeight(type1), 8.5);

    // Forgetting the parsed documents forgets what the manager kept of them.
    const uint64_t parsed = BaseLoadDataManager::parseCount();
    BaseLoadDataManager::clearDocumentCache();
    // The file is unchanged here, so the right answer has to come from reading it again.
    EXPECT_EQ(attack->getData(3, star).level, 3);
    // Exactly one more parse: the lookup read the table once and did not use rows converted before
    // the clearing.
    EXPECT_EQ(BaseLoadDataManager::parseCount(), parsed + 1);
}

TEST_F(DocumentCacheTest, AnotherHomeIsReadWithinTheSameStep) {
    // The % marks the place where withCoin puts the coin value. It is no format string, and
    // replace swaps that one character.
    const std::string row = R"({"level":1,"max_coin":%,"trainer_level":1,"fridge_level":1,"farm_level":1,)"
                            R"("levelup_chara_level":0,"require_levelup_chara_level":0})";
    auto withCoin = [&](const char* coin) {
        std::string r = row;
        return r.replace(r.find('%'), 1, coin);
    };
    const std::string other = tables_test::makeTempDir("ardelane-tables-home2");
    pf::setHomeDirectory(other);
    // Both homes get a file of the same name and size, 20 coins here and 10 in the first home, so
    // only the directory tells them apart.
    writeCacheRows("dog", withCoin("20"));
    pf::setHomeDirectory(home_);
    writeCacheRows("dog", withCoin("10"));
    auto* god = GodLevelDataManager::getInstance();
    EXPECT_EQ(god->getData(1).maxCoin, 10);
    pf::setHomeDirectory(other);
    // No step runs between these lookups, so the change of home by itself has to lead to the other
    // file. Going back afterwards must give 10 again.
    EXPECT_EQ(god->getData(1).maxCoin, 20);
    pf::setHomeDirectory(home_);
    EXPECT_EQ(god->getData(1).maxCoin, 10);
    std::error_code ec;
    // The first home is current again by now, so the second can go. With an error code, a failed
    // removal does not throw.
    std::filesystem::remove_all(other, ec);
}

TEST_P(DocumentCacheModeTest, WritableCopyOfAShippedTableWinsAsSoonAsItAppears) {
    writeResourceRows("dtt", R"({"price":100})");
    auto* prices = TrainerTableDataManager::getInstance();
    EXPECT_EQ(prices->getPrice(0), 100);
    writeCacheRows("dtt", R"({"price":7})");
    // The shipped table is already parsed at this point, and still the new copy has to win without
    // a step.
    EXPECT_EQ(prices->getPrice(0), 7);
    ASSERT_TRUE(pf::Files::instance().removeFile(cachePath("dtt")));
    // With the copy removed, the lookup falls back to the shipped table.
    EXPECT_EQ(prices->getPrice(0), 100);
}

TEST_F(DocumentCacheTest, BrokenOrWrongTypedFilesReadAsEmptyTables) {
    // Some bodies are no JSON at all, others are JSON of the wrong shape. The last is a proper
    // table whose level is a string, so its one row is skipped and nothing is left.
    const char* const bodies[] = {
        "", "not json", "{\"data\":{}}", "{\"data\":[1,2]}", "[]", "{\"data\":[{\"level\":\"1\",\"max_coin\":10}]}"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        writeCache("dog", body);
        EXPECT_TRUE(GodLevelDataManager::getInstance()->getData(1).isNull());
        // A second kind of lookup, by total level-ups instead of by level, must find nothing
        // either.
        EXPECT_TRUE(GodLevelDataManager::getInstance()->getDataFromTotalCharaLevelUp(0).isNull());
    }
}

TEST_F(DocumentCacheTest, ShippedRowWithAWrongTypeIsSkippedWithALogLine) {
    writeResourceRows("dtt", R"({"price":100},{"price":"lots"},{"cost":3},{"price":300})");
    pf::LogCapture log;
    // Rows count from 0. Rows 1 and 2 are skipped and rows 0 and 3 remain, which makes two.
    EXPECT_EQ(TrainerTableDataManager::getInstance()->getCount(), 2);
    // The index counts the kept rows: 1 gives 300, which stands as row 3 in the file.
    EXPECT_EQ(TrainerTableDataManager::getInstance()->getPrice(1), 300);
    EXPECT_TRUE(log.contains("dtt: row 1 skipped: wrong type of \"price\""));
    EXPECT_TRUE(log.contains("dtt: row 2 skipped: missing \"price\""));
    // Logged once per file version, not on every lookup.
    const size_t lines = log.lines().size();
    TrainerTableDataManager::getInstance()->getPrice(0);
    EXPECT_EQ(log.lines().size(), lines);
}

// However many rows a table skips, each reason gives one line with the count.
TEST_F(DocumentCacheTest, ManySkippedRowsGiveOneLinePerReason) {
    std::string rows = R"({"price":100})";
    for (int i = 0; i < 3000; ++i) {
        // Every third row, from i = 0 on, has the wrong type: 1000 of the 3000, and the other 2000
        // lack the price. The good row is row 0, so i = 0 makes row 1 and i = 1 makes row 2, the
        // first rows named in the two messages.
        rows += i % 3 == 0 ? R"(,{"price":"lots"})" : R"(,{"cost":3})";
    }
    writeResourceRows("dtt", rows);
    pf::LogCapture log;
    EXPECT_EQ(TrainerTableDataManager::getInstance()->getCount(), 1);
    std::vector<std::string> skipped;
    for (const std::string& line : log.lines()) {
        // Keeps the lines about skipped rows alone, so that other log output does not disturb the
        // count.
        if (line.find("skipped") != std::string::npos) {
            skipped.push_back(line);
        }
    }
    // Fatal on purpose: the checks below index both lines. Their order follows the first row
    // skipped for each reason, row 1 before row 2.
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_NE(skipped[0].find("dtt: 1000 rows skipped: wrong type of \"price\" (the first is row 1)"),
              std::string::npos)
        << skipped[0];
    EXPECT_NE(skipped[1].find("dtt: 2000 rows skipped: missing \"price\" (the first is row 2)"), std::string::npos)
        << skipped[1];
}

}  // namespace
