/*
 * Checks that stored values and property lists survive a process killed at a random moment, and
 * that the store copes with damaged files. A forked child keeps writing rising numbers and reports
 * each finished step through a pipe. The parent kills it, reads the reports, reopens the store and
 * compares what is on disk with the last reported numbers. The last two tests damage the store's
 * files by hand between close() and reopen().
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "base/Log.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"
#include "support/PlatformFixture.h"
#include "support/Rounds.h"
#include "testing/Hooks.h"

using namespace pf;

namespace {

class KillTest : public testsupport::PlatformFixture {
protected:
    std::string plistPath() { return Files::instance().writablePath() + "deck.plist"; }

    // The child sets and flushes store values and rewrites a property list in
    // a loop, reporting on the pipe each step that returned successfully:
    // 'k' <n> after a flush of n, 'p' <n> after a plist write of n.
    [[noreturn]] void childLoop(int fd, int start) {
        KeyValueStore& kv = KeyValueStore::instance();
        for (int i = start;; ++i) {
            kv.setInt("a", i);
            // The text follows from i, so a reader can rebuild it: for 7 it is 107 times 'x' and
            // then "7". It is set between "a" and "b", so a partly saved flush would show as a
            // mismatch.
            kv.setString("text", std::string(static_cast<size_t>(100 + i % 50), 'x') + std::to_string(i));
            kv.setInt("b", i);
            if (kv.flush()) {
                char msg[16];
                int len = std::snprintf(msg, sizeof msg, "k%d\n", i);
                // The report goes out only after the flush returned, so the disk may be ahead of
                // the pipe but not behind it. _exit skips the exit handlers the child inherited
                // from the test process.
                if (::write(fd, msg, static_cast<size_t>(len)) < 0) _exit(2);
            }
            // 500 equal values, so a file mixed from two writes would show two numbers.
            ValueList list(500, Value(i));
            if (Files::instance().writePlist(plistPath(), list)) {
                char msg[16];
                int len = std::snprintf(msg, sizeof msg, "p%d\n", i);
                if (::write(fd, msg, static_cast<size_t>(len)) < 0) _exit(2);
            }
        }
    }
};

TEST_F(KillTest, EveryReturnedFlushAndWriteSurvivesSigkill) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(testsupport::killSeed(20260115)));
    std::uniform_int_distribution<int> delayMs(5, 60);
    int lastFlushed = -1, lastWritten = -1, next = 0;
    const int rounds = testsupport::killRounds(8);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        KeyValueStore::instance().close();  // no open database across fork
        // The parent closes its copy of the write end after the fork; otherwise the read loop
        // below would wait for an end of file that does not come.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            childLoop(fds[1], next);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        // Bytes in a pipe outlive their writer, so the reports can be read after the child is
        // dead.
        std::string reports;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) reports.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        size_t pos = 0;
        // "k12", newline, "p11", newline sets lastFlushed to 12 and lastWritten to 11. A last line
        // without its newline is ignored.
        while (pos < reports.size()) {
            size_t eol = reports.find('\n', pos);
            if (eol == std::string::npos) break;
            int v = std::atoi(reports.c_str() + pos + 1);
            (reports[pos] == 'k' ? lastFlushed : lastWritten) = v;
            pos = eol + 1;
        }

        KeyValueStore& kv = KeyValueStore::instance();
        LogCapture cap;
        kv.reopen();
        EXPECT_FALSE(cap.contains("damaged")) << "the store survived the kill";
        int a = kv.getInt("a", -1);
        // Greater is allowed: the kill may fall between the commit and the report. If no flush was
        // ever reported, both sides can be -1.
        EXPECT_GE(a, lastFlushed) << "a flush that returned is on disk";
        EXPECT_EQ(kv.getInt("b", -1), a) << "one flush is one transaction";
        if (a >= 0) {
            EXPECT_EQ(kv.getString("text"), std::string(static_cast<size_t>(100 + a % 50), 'x') + std::to_string(a));
        }
        Value v;
        PlistStatus st = Files::instance().readPlist(plistPath(), v);
        // lastWritten carries over from earlier rounds, so after the first reported write the file
        // may no longer be missing.
        if (lastWritten >= 0) {
            ASSERT_EQ(st, PlistStatus::Ok) << "never truncated or unreadable";
        }
        if (st == PlistStatus::Ok) {
            ASSERT_EQ(v.asList().size(), 500u);
            int first = v.asList()[0].toInt();
            EXPECT_GE(first, lastWritten);
            for (const Value& e : v.asList()) ASSERT_EQ(e.toInt(), first);
        } else {
            EXPECT_EQ(st, PlistStatus::Missing);
        }
        // Numbers must keep rising across rounds for the comparisons above to hold. With 12
        // flushed and 11 the last reported list, the next child starts at 13, even if list 12 was
        // written unreported.
        next = std::max(a, lastWritten) + 1;
    }
    EXPECT_GE(lastFlushed, 0) << "the child made progress";
}

TEST_F(KillTest, DamagedJournalDoesNotCostFlushedValues) {
    KeyValueStore& kv = KeyValueStore::instance();
    kv.setInt("coins", 1234);
    kv.setString("deck", "1,2,3");
    ASSERT_TRUE(kv.flush());
    // The log is overwritten below, so the values checked after reopen() have to come from the
    // database file itself.
    kv.close();
    const std::string db = home() + "/prefs/kv.sqlite3";
    // Garbage where the write-ahead log belongs: its frames fail their checksums.
    { std::ofstream(db + "-wal", std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a'); }
    kv.reopen();
    EXPECT_EQ(kv.getInt("coins"), 1234);
    EXPECT_EQ(kv.getString("deck"), "1,2,3");
    kv.setInt("coins", 1);
    EXPECT_TRUE(kv.flush());
}

TEST_F(KillTest, TruncatedStoreFileIsSetAsideNotReused) {
    KeyValueStore& kv = KeyValueStore::instance();
    for (int i = 0; i < 200; ++i) kv.setString("k" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(kv.flush());
    kv.close();
    const std::string db = home() + "/prefs/kv.sqlite3";
    // Fold the journal into the file, then cut the file in half.
    {
        kv.reopen();
        kv.close();
    }
    // Takes the whole file into memory. The -wal and -shm files are then removed, so SQLite can't
    // restore the missing half from them.
    std::ifstream in(db, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ::unlink((db + "-wal").c_str());
    ::unlink((db + "-shm").c_str());
    ASSERT_GT(bytes.size(), 8192u);
    { std::ofstream(db, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2); }
    LogCapture cap;
    kv.reopen();
    // Either the damage is found and the file goes aside, or the rows still
    // readable come back; never a crash, never a silent half store.
    if (cap.contains("damaged store")) {
        EXPECT_TRUE(pf::testing::storeKeys().empty());
        std::ifstream aside(db + ".corrupt-1", std::ios::binary);
        EXPECT_TRUE(aside.good());
    } else {
        // Without a damage report all 200 keys must be there; a smaller number would be a silent
        // loss.
        EXPECT_EQ(pf::testing::storeKeys().size(), 200u);
    }
    // Whichever way it went, the store must accept and flush new values.
    kv.setInt("after", 1);
    EXPECT_TRUE(kv.flush());
}

}  // namespace
