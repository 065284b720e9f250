#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>

#include "base/Home.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"
#include "support/ChildMode.h"
#include "support/KillChild.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"

using namespace pf;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The child of the exit test below: writes and closes the store of the home it is given,
// removes that home and exits normally, as a finished test program does.
ARDELANE_CHILD_MODE(StoreClosedBeforeExit) {
    const char* home = std::getenv("ARDELANE_STORE_EXIT_HOME");
    if (home == nullptr) return 2;
    setHomeDirectory(home);
    KeyValueStore::instance().setInt("k", 1);
    KeyValueStore::instance().close();
    testsupport::removeTree(home);
    return 0;
}

// The child of the exit test below: two ordinary commits and one set left unsaved in the
// home it is given, then a normal exit. What the store asked of its files' syncs during the
// exit is written to the descriptor it is given, by a handler that runs after the store's own
// (registered before the store's first use, it runs after it).
ARDELANE_CHILD_MODE(StoreExitSyncs) {
    const char* home = std::getenv("ARDELANE_STORE_EXIT_HOME");
    const char* fd = std::getenv("ARDELANE_STORE_EXIT_FD");
    if (home == nullptr || fd == nullptr) return 2;
    static int out = std::atoi(fd);
    std::atexit([] {
        const pf::testing::StoreFileSyncs s = pf::testing::storeFileSyncs();
        if (::write(out, &s, sizeof s) != static_cast<ssize_t>(sizeof s)) std::_Exit(3);
    });
    setHomeDirectory(home);
    pf::testing::countStoreFileSyncs(true);
    KeyValueStore& kv = KeyValueStore::instance();
    kv.setInt("a", 1);
    if (!kv.flush()) return 4;
    kv.setInt("b", 2);
    if (!kv.flush()) return 4;
    pf::testing::resetStoreFileSyncs();
    kv.setInt("c", 3);
    return 0;
}

class StoreTest : public testsupport::PlatformFixture {
protected:
    KeyValueStore& kv = KeyValueStore::instance();
    std::string dbPath() const { return home() + "/prefs/kv.sqlite3"; }
    std::string walPath() const { return dbPath() + "-wal"; }
    // The journal mode the file itself records, read by a connection of its own.
    std::string journalModeOnDisk() const {
        std::string mode;
        sqlite3* db = nullptr;
        if (sqlite3_open(dbPath().c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return mode;
    }
    // Closes the store leaving the files as a killed process leaves them (a
    // normal close writes the journal back first). Returns the journal's bytes.
    std::string closeAsKilled() {
        const std::string db = slurp(dbPath()), wal = slurp(walPath());
        kv.close();
        spit(dbPath(), db);
        spit(walPath(), wal);
        std::remove((dbPath() + "-shm").c_str());
        return wal;
    }
};

TEST_F(StoreTest, TypedValuesRoundTripThroughARestart) {
    kv.setBool("b", true);
    kv.setInt("i_min", INT_MIN);
    kv.setInt("i_max", INT_MAX);
    kv.setFloat("f", 0.1f);
    kv.setDouble("d", 0.1 + 0.2);
    kv.setDouble("d_tiny", DBL_MIN / 4);
    kv.setString("s", "");
    // Visible at once, before any flush.
    EXPECT_EQ(kv.getInt("i_max"), INT_MAX);
    ASSERT_TRUE(kv.flush());
    kv.reopen();
    EXPECT_TRUE(kv.getBool("b"));
    EXPECT_EQ(kv.getInt("i_min"), INT_MIN);
    EXPECT_EQ(kv.getInt("i_max"), INT_MAX);
    EXPECT_EQ(kv.getFloat("f"), 0.1f);
    EXPECT_EQ(kv.getDouble("d"), 0.1 + 0.2);
    EXPECT_EQ(kv.getDouble("d_tiny"), DBL_MIN / 4);
    EXPECT_TRUE(kv.has("s"));
    EXPECT_EQ(kv.getString("s", "def"), "");
    EXPECT_EQ(kv.getInt("never", 17), 17);
    EXPECT_EQ(kv.getString("never", "x"), "x");
}

TEST_F(StoreTest, AnyBytesInKeysAndValuesAreStoredExactly) {
    std::string longText;
    for (int i = 0; i < 10 * 1024; ++i) longText += static_cast<char>('a' + i % 26);
    longText += "終わり";
    const std::pair<std::string, std::string> cases[] = {
        {"<&\"'\n", "'); DROP TABLE kv; --"},
        {"key'); DELETE FROM kv; --", "\"quoted\" <tag> & 'single'"},
        {std::string("nul\0inside", 10), std::string("v\0w", 3)},
        {"日本語のキー", "エデンの園"},
        {std::string(1024, 'k'), longText},
        {"", "empty key"},
    };
    for (const auto& [k, v] : cases) kv.setString(k, v);
    ASSERT_TRUE(kv.flush());
    kv.reopen();
    for (const auto& [k, v] : cases) {
        EXPECT_TRUE(kv.has(k)) << k.substr(0, 20);
        EXPECT_EQ(kv.getString(k), v) << k.substr(0, 20);
    }
    EXPECT_EQ(pf::testing::storeKeys().size(), std::size(cases));
    // The file still has its one table.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type='table'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(StoreTest, UnflushedSetsAndRemovalsAreLostOnRestart) {
    kv.setInt("kept", 1);
    kv.setInt("gone", 2);
    ASSERT_TRUE(kv.flush());
    kv.setInt("kept", 5);
    kv.remove("gone");
    kv.setInt("new", 3);
    EXPECT_FALSE(kv.has("gone"));
    kv.reopen();
    EXPECT_EQ(kv.getInt("kept"), 1);
    EXPECT_EQ(kv.getInt("gone"), 2);
    EXPECT_FALSE(kv.has("new"));
    kv.remove("gone");
    ASSERT_TRUE(kv.flush());
    kv.reopen();
    EXPECT_FALSE(kv.has("gone"));
}

TEST_F(StoreTest, WrongTypeReadGivesTheDefaultAndWarns) {
    kv.setString("name", "12");
    kv.setInt("count", 3);
    kv.setFloat("ratio", 1.5f);
    EXPECT_EQ(kv.getInt("name", -1), -1);
    EXPECT_EQ(kv.getString("count", "d"), "d");
    EXPECT_EQ(kv.getDouble("ratio", 9.0), 9.0);
    EXPECT_FALSE(kv.getBool("count", false));
    EXPECT_EQ(Trace::instance().channel("warn.kv_type").size(), 4u);
    kv.setInt("name", 4);  // a set may change the type
    EXPECT_EQ(kv.getInt("name"), 4);
}

TEST_F(StoreTest, FailedFlushKeepsKeysDirtyAndLosesNothing) {
    kv.setInt("a", 1);
    ASSERT_TRUE(kv.flush());
    kv.setInt("a", 2);
    kv.setString("b", "x");
    pf::testing::failNextStoreFlush();
    {
        LogCapture cap;
        EXPECT_FALSE(kv.flush());
        EXPECT_TRUE(cap.contains("flush failed"));
    }
    EXPECT_EQ(pf::testing::storeDirtyCount(), 2u);
    ASSERT_TRUE(kv.flush());
    kv.reopen();
    EXPECT_EQ(kv.getInt("a"), 2);
    EXPECT_EQ(kv.getString("b"), "x");
    auto flushes = Trace::instance().channel("kv.flush");
    ASSERT_FALSE(flushes.empty());
    EXPECT_EQ(flushes.back().text, "a=2 b=x");
}

TEST_F(StoreTest, FileUsesWalAndLivesOutsideTheWritableArea) {
    kv.setInt("x", 1);
    ASSERT_TRUE(kv.flush());
    EXPECT_EQ(kv.databasePath(), dbPath());
    EXPECT_EQ(journalModeOnDisk(), "wal");
    ASSERT_TRUE(Files::instance().removeDirectory(Files::instance().writablePath()));
    kv.reopen();
    EXPECT_EQ(kv.getInt("x"), 1);
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreBegins) {
    const std::string damaged[] = {
        std::string("this is not a database at all, just text"),
        std::string("SQLite format 3") + std::string(1, '\0') + std::string(4000, '\x7f'),
    };
    int n = 0;
    for (const auto& bytes : damaged) {
        ++n;
        kv.close();
        { std::ofstream(dbPath(), std::ios::binary | std::ios::trunc) << bytes; }
        LogCapture cap;
        kv.reopen();
        EXPECT_TRUE(cap.contains("damaged store")) << n;
        EXPECT_FALSE(kv.has("anything"));
        std::string aside = dbPath() + ".corrupt-" + std::to_string(n);
        std::ifstream in(aside, std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, bytes) << "the damaged file is kept as it was";
        kv.setInt("fresh", n);
        ASSERT_TRUE(kv.flush());
        kv.reopen();
        EXPECT_EQ(kv.getInt("fresh"), n);
    }
}

TEST_F(StoreTest, FileLockedByAnotherProcessIsLeftAloneAndNeverWrittenOver) {
    kv.setInt("coins", 500);
    ASSERT_TRUE(kv.flush());
    kv.close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture cap;
        kv.reopen();
        EXPECT_TRUE(cap.contains("cannot open"));
        EXPECT_FALSE(cap.contains("damaged store"));
        kv.setInt("coins", 0);
        EXPECT_FALSE(kv.flush());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::ifstream aside(dbPath() + ".corrupt-1");
    EXPECT_FALSE(aside.good());
    kv.reopen();
    EXPECT_EQ(kv.getInt("coins"), 500);
}

TEST_F(StoreTest, ForeignDatabaseIsMovedAsideNotAltered) {
    kv.close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((dbPath() + suffix).c_str());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "CREATE TABLE kv (name TEXT); INSERT INTO kv VALUES ('x');", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    LogCapture cap;
    kv.reopen();
    EXPECT_TRUE(cap.contains("damaged store"));
    kv.setInt("n", 1);
    EXPECT_TRUE(kv.flush());
    ASSERT_EQ(sqlite3_open((dbPath() + ".corrupt-1").c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "SELECT name FROM kv", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

TEST_F(StoreTest, UnwritableHomeKeepsValuesInMemoryAndReportsFailedFlushes) {
    std::string blocker = home() + "/blocked";
    { std::ofstream(blocker) << "a file where a folder should be"; }
    setHomeDirectory(blocker);
    LogCapture cap;
    kv.setInt("x", 3);
    EXPECT_EQ(kv.getInt("x"), 3);
    EXPECT_FALSE(kv.flush());
    EXPECT_TRUE(cap.contains("cannot create"));
    setHomeDirectory(home());
}

TEST_F(StoreTest, EachHomeHasItsOwnStore) {
    kv.setInt("coins", 7);
    ASSERT_TRUE(kv.flush());
    const std::string other = home() + "/second-install";
    setHomeDirectory(other);
    EXPECT_FALSE(kv.has("coins"));
    EXPECT_EQ(kv.databasePath(), other + "/prefs/kv.sqlite3");
    kv.setInt("coins", 1);
    ASSERT_TRUE(kv.flush());
    setHomeDirectory(home() + "/");
    EXPECT_EQ(kv.getInt("coins"), 7);
    EXPECT_EQ(Files::instance().writablePath(), home() + "/files/");
}

TEST_F(StoreTest, ClearRemovesEveryKeyAtTheNextFlush) {
    kv.setInt("a", 1);
    kv.setBool("b", true);
    ASSERT_TRUE(kv.flush());
    EXPECT_EQ(pf::testing::storeSnapshot(), (std::map<std::string, Value>{{"a", Value(1)}, {"b", Value(true)}}));
    pf::testing::clearStore();
    EXPECT_TRUE(pf::testing::storeKeys().empty());
    ASSERT_TRUE(kv.flush());
    kv.reopen();
    EXPECT_TRUE(pf::testing::storeKeys().empty());
}

TEST_F(StoreTest, WideIntegersRoundTripAndNarrowOnesReadBackUnchanged) {
    const std::pair<const char*, int64_t> wide[] = {
        {"t_2038", 2147483648LL + 86400}, {"t_min", INT64_MIN}, {"t_max", INT64_MAX}, {"t_neg", -5}};
    for (const auto& [k, v] : wide) kv.setInt64(k, v);
    kv.setInt("narrow_max", INT_MAX);
    kv.setInt("narrow_min", INT_MIN);
    ASSERT_TRUE(kv.flush());
    kv.reopen();
    for (const auto& [k, v] : wide) EXPECT_EQ(kv.getInt64(k), v) << k;
    EXPECT_EQ(kv.getInt64("narrow_max"), 2147483647LL);
    EXPECT_EQ(kv.getInt64("narrow_min"), -2147483648LL);
    EXPECT_EQ(kv.getInt64("never", 42), 42);
    // A wide value is not silently cut for a narrow reader.
    EXPECT_EQ(kv.getInt("t_2038", -1), -1);
    kv.setString("text", "x");
    EXPECT_EQ(kv.getInt64("text", 9), 9);
    EXPECT_EQ(Trace::instance().channel("warn.kv_type").size(), 2u);
}

// An int beyond 32 bits in the file (damaged or altered) is clamped, never cut to its low
// bits, and said once as the file is read.
TEST_F(StoreTest, IntsOutOfRangeInTheFileAreClampedAndReportedOnce) {
    const std::tuple<const char*, int64_t, int> cases[] = {
        {"max", INT64_MAX, INT_MAX},         // low bits: -1
        {"wrap", (1LL << 32) + 5, INT_MAX},  // low bits: 5
        {"low", -(1LL << 40), INT_MIN},      // low bits: 0
        {"edge", INT_MIN, INT_MIN},
    };
    for (const auto& [k, stored, read] : cases) kv.setInt(k, 1);
    ASSERT_TRUE(kv.flush());
    kv.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    for (const auto& [k, stored, read] : cases) {
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE kv SET value = ? WHERE key = ?", -1, &s, nullptr), SQLITE_OK);
        sqlite3_bind_int64(s, 1, stored);
        sqlite3_bind_text(s, 2, k, -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(db), 1) << k;
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    Trace::instance().clear();
    for (int i = 0; i < 2; ++i)
        for (const auto& [k, stored, read] : cases) EXPECT_EQ(kv.getInt(k), read) << k;
    const auto warned = Trace::instance().channel("warn.kv_range");
    std::set<std::string> texts;
    for (const auto& w : warned) texts.insert(w.text);
    EXPECT_EQ(texts, (std::set<std::string>{"max holds 9223372036854775807, read as 2147483647",
                                            "wrap holds 4294967301, read as 2147483647",
                                            "low holds -1099511627776, read as -2147483648"}));
    EXPECT_EQ(warned.size(), 3u);
}

TEST_F(StoreTest, SecretValuesAreMaskedInTheTrace) {
    kv.markSecret("vivane_secret_code");
    kv.setString("vivane_secret_code", "492817");
    kv.setInt("has_coin", 30);
    ASSERT_TRUE(kv.flush());
    const auto flushes = Trace::instance().channel("kv.flush");
    ASSERT_EQ(flushes.size(), 1u);
    EXPECT_EQ(flushes[0].text, "has_coin=30 vivane_secret_code=********");
    kv.reopen();
    EXPECT_EQ(kv.getString("vivane_secret_code"), "492817");
}

TEST_F(StoreTest, CheckpointEmptiesTheJournalIntoTheMainFile) {
    kv.setInt("a", 1);
    ASSERT_TRUE(kv.flush());
    EXPECT_GT(slurp(walPath()).size(), 0u);
    ASSERT_TRUE(kv.checkpoint());
    EXPECT_EQ(slurp(walPath()).size(), 0u);
    // The main file alone now holds the value.
    closeAsKilled();
    std::remove(walPath().c_str());
    kv.reopen();
    EXPECT_EQ(kv.getInt("a"), 1);

    // A flush that leaves the journal above the limit writes it back by itself,
    // but keeps the journal's file for the next commits.
    kv.setJournalLimit(4096);
    kv.setString("big", std::string(20000, 'x'));
    ASSERT_TRUE(kv.flush());
    EXPECT_GT(slurp(walPath()).size(), 4096u);
    EXPECT_TRUE(Trace::instance().has("kv.checkpoint"));
    kv.setJournalLimit(1u << 20);
    closeAsKilled();
    std::remove(walPath().c_str());
    kv.reopen();
    EXPECT_EQ(kv.getString("big"), std::string(20000, 'x'));
}

// A process killed while making its store may leave the file empty: the next open makes the
// store there, in write-ahead mode, and keeps what is then saved.
TEST_F(StoreTest, EmptyFileLeftByACutCreationBecomesTheStore) {
    kv.close();
    std::filesystem::create_directories(home() + "/prefs");
    spit(dbPath(), "");
    kv.reopen();
    kv.setInt("after", 7);
    ASSERT_TRUE(kv.flush(KeyValueStore::Sync::Full));
    EXPECT_FALSE(Trace::instance().has("kv.corrupt"));
    closeAsKilled();
    kv.reopen();
    EXPECT_EQ(kv.getInt("after"), 7);
    EXPECT_EQ(journalModeOnDisk(), "wal");
}

// A clean close writes the journal back and keeps its files, empty, for the next open (which
// then makes no file); the main file alone holds every value, also through later rounds.
TEST_F(StoreTest, CleanCloseKeepsTheJournalFilesEmptyAndTheMainFileWhole) {
    for (int round = 1; round <= 3; ++round) {
        kv.setInt("round", round);
        kv.setString("big", std::string(static_cast<size_t>(9000 * round), 'r'));
        ASSERT_TRUE(kv.flush());
        EXPECT_GT(slurp(walPath()).size(), 0u);
        kv.close();
        struct stat wal {
        }, shm{};
        ASSERT_EQ(::stat(walPath().c_str(), &wal), 0) << "round " << round;
        EXPECT_EQ(wal.st_size, 0) << "round " << round;
        EXPECT_EQ(::stat((dbPath() + "-shm").c_str(), &shm), 0) << "round " << round;
        const ino_t walInode = wal.st_ino;

        kv.reopen();
        EXPECT_EQ(kv.getInt("round"), round);
        ASSERT_EQ(::stat(walPath().c_str(), &wal), 0);
        EXPECT_EQ(wal.st_ino, walInode) << "the journal file was made again";
    }
    // Without its journal files the main file still has the last round.
    kv.close();
    std::remove(walPath().c_str());
    std::remove((dbPath() + "-shm").c_str());
    kv.reopen();
    EXPECT_EQ(kv.getInt("round"), 3);
    EXPECT_EQ(kv.getString("big"), std::string(27000, 'r'));
}

// What each damage does to a journal holding two transactions after a
// checkpoint: {a=2} then {b=3}. Frame offsets are of 4096-byte pages.
TEST_F(StoreTest, DamagedJournalIsKeptAsideAndNothingCheckpointedIsLost) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        bool reported;
        int a, b;  // read back after the restart; -1 absent
    };
    const size_t frame = 24 + 4096;
    const Case cases[] = {
        {"header", [](std::string& w) { w[0] = '\x11'; }, true, 1, -1},
        {"first transaction's page", [&](std::string& w) { w[32 + 24 + 200] ^= 0x5a; }, true, 1, -1},
        {"header cut short", [](std::string& w) { w.resize(20); }, true, 1, -1},
        // A last transaction cut off mid-write never committed: no damage, the
        // first one stays.
        {"last frame torn", [&](std::string& w) { w.resize(w.size() - 100); }, false, 2, -1},
        {"untouched", [](std::string&) {}, false, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::testing::clearStore();
        kv.setInt("a", 1);
        ASSERT_TRUE(kv.flush());
        ASSERT_TRUE(kv.checkpoint());
        kv.setInt("a", 2);
        ASSERT_TRUE(kv.flush());
        kv.setInt("b", 3);
        ASSERT_TRUE(kv.flush());
        std::string wal = closeAsKilled();
        ASSERT_GE(wal.size(), 32 + 2 * frame);
        c.damage(wal);
        spit(walPath(), wal);
        for (int n = 1; n < 4; ++n) std::remove((walPath() + ".corrupt-" + std::to_string(n)).c_str());
        Trace::instance().clear();
        LogCapture cap;
        kv.reopen();
        EXPECT_EQ(kv.getInt("a", -1), c.a);
        EXPECT_EQ(kv.getInt("b", -1), c.b);
        EXPECT_EQ(cap.contains("damaged journal"), c.reported);
        EXPECT_EQ(Trace::instance().has("kv.journal_corrupt"), c.reported);
        if (c.reported) {
            EXPECT_EQ(slurp(walPath() + ".corrupt-1"), wal);
        }
        // The store goes on, and the next start finds nothing more to report.
        kv.setInt("c", 4);
        ASSERT_TRUE(kv.flush());
        closeAsKilled();
        Trace::instance().clear();
        kv.reopen();
        EXPECT_EQ(kv.getInt("c"), 4);
        EXPECT_FALSE(Trace::instance().has("kv.journal_corrupt"));
    }
}

// What each kind of commit asks of the disk, counted through the file layer that the
// store's files are opened through. An ordinary commit must not wait for the disk (it
// is the frame loop's, once a step); a durable one waits once and so covers every
// ordinary commit before it. Each case starts after one ordinary commit: the first
// write of a fresh journal syncs its header whatever the setting.
TEST_F(StoreTest, OnlyDurableCommitsWaitForTheDisk) {
    using Sync = KeyValueStore::Sync;
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> commits;
        int journalSyncs;
        bool durable;  // nothing written to the journal since its last sync
    };
    auto ordinary = [](KeyValueStore& s, int n) {
        for (int i = 0; i < n; ++i) {
            s.setInt("n" + std::to_string(i), i);
            ASSERT_TRUE(s.flush());
        }
    };
    const Case cases[] = {
        {"an ordinary commit", [&](KeyValueStore& s) { ordinary(s, 1); }, 0, false},
        {"ordinary commits", [&](KeyValueStore& s) { ordinary(s, 3); }, 0, false},
        {"a durable commit",
         [](KeyValueStore& s) {
             s.setInt("d", 1);
             ASSERT_TRUE(s.flush(Sync::Full));
         },
         1, true},
        {"a durable commit after ordinary ones",
         [&](KeyValueStore& s) {
             ordinary(s, 3);
             s.setInt("d", 1);
             ASSERT_TRUE(s.flush(Sync::Full));
         },
         1, true},
        {"a durable flush with nothing new after ordinary commits",
         [&](KeyValueStore& s) {
             ordinary(s, 3);
             ASSERT_TRUE(s.flush(Sync::Full));
         },
         1, true},
        {"an ordinary commit after a durable one",
         [&](KeyValueStore& s) {
             s.setInt("d", 1);
             ASSERT_TRUE(s.flush(Sync::Full));
             ordinary(s, 1);
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::testing::countStoreFileSyncs(true);
        pf::testing::clearStore();
        kv.setInt("before", 1);
        ASSERT_TRUE(kv.flush());
        pf::testing::resetStoreFileSyncs();
        c.commits(kv);
        const pf::testing::StoreFileSyncs s = pf::testing::storeFileSyncs();
        EXPECT_EQ(s.journalSyncs, c.journalSyncs);
        EXPECT_EQ(s.journalUnsynced, !c.durable);
        // Nothing is written back into the main file here, so it is never synced.
        EXPECT_EQ(s.mainSyncs, 0);
        EXPECT_FALSE(s.mainUnsynced);
    }
    pf::testing::countStoreFileSyncs(false);
}

// A normal exit puts what was still unsaved, and every ordinary commit before it, on the
// disk and into the main file.
TEST_F(StoreTest, ANormalExitSyncsEverySave) {
    kv.close();
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    const pid_t pid = testsupport::spawnSelf(
        "test_pf_store", "StoreExitSyncs",
        {{"ARDELANE_STORE_EXIT_HOME", home()}, {"ARDELANE_STORE_EXIT_FD", std::to_string(pipeFd[1])}}, pipeFd[0]);
    close(pipeFd[1]);
    pf::testing::StoreFileSyncs s;
    const ssize_t got = read(pipeFd[0], &s, sizeof s);
    close(pipeFd[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof s)) << "the child reported nothing";
    EXPECT_GE(s.journalSyncs, 1);
    EXPECT_FALSE(s.journalUnsynced);
    EXPECT_GE(s.mainSyncs, 1);
    EXPECT_FALSE(s.mainUnsynced);
    kv.reopen();
    EXPECT_EQ(kv.getInt("a"), 1);
    EXPECT_EQ(kv.getInt("c"), 3);
}

}  // namespace

namespace {

// A test program closes the store and removes its home at the end of every test; the exit
// that follows must not open the store again and so make the removed home anew.
TEST(StoreExitTest, AStoreClosedBeforeAnExitIsNotOpenedAgainByIt) {
    const std::string home = testsupport::makeTempDir("ardelane-store-exit");
    const pid_t pid =
        testsupport::spawnSelf("test_pf_store", "StoreClosedBeforeExit", {{"ARDELANE_STORE_EXIT_HOME", home}});
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat st {};
    EXPECT_NE(::stat(home.c_str(), &st), 0) << home << " was made again at exit";
    testsupport::removeTree(home);
}

}  // namespace
