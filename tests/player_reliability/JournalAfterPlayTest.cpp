// The store as the runner leaves it after a first play and a background, then a
// later session whose journal is damaged: everything saved up to the last
// checkpoint is there, the damage is reported and the journal kept aside.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "base/Log.h"
#include "base/Trace.h"
#include "player_state/PlayerStateFixture.h"
#include "testing/Hooks.h"

using namespace player_test;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class JournalAfterPlayTest : public PlayerStateTest {
protected:
    // Closes the store leaving its files as a killed process would.
    void closeAsKilled(const std::string& db) {
        const std::string main = slurp(db), wal = slurp(db + "-wal");
        store().close();
        spit(db, main);
        spit(db + "-wal", wal);
        std::remove((db + "-shm").c_str());
    }
};

TEST_F(JournalAfterPlayTest, ADamagedJournalLosesNothingSavedBeforeTheLastCheckpoint) {
    const std::string runner = std::string(ARDELANE_BINARY_DIR) + "/ardelane";
    struct stat st {};
    ASSERT_EQ(::stat(runner.c_str(), &st), 0) << "build the ardelane target first";
    const std::string home = home_ + "/device";
    const std::string script = home_ + "/play.txt";
    spit(script,
         slurp(std::string(ARDELANE_TEST_DIR) + "/../app/scenarios/first-play.txt") + "background 10s\nwait 1s\n");
    const int status = std::system((runner + " --home " + home + " --script " + script + " >/dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string db = home + "/prefs/kv.sqlite3";
    const std::string leftMain = slurp(db), leftWal = slurp(db + "-wal");
    // Written back into the main file at the background and at exit.
    EXPECT_EQ(leftWal.size(), 0u);

    pf::setHomeDirectory(home);
    const auto saved = pf::testing::storeSnapshot();
    ASSERT_TRUE(saved.count("already_initialize") && saved.count("last_play_time"));
    store().close();
    spit(db, leftMain);
    spit(db + "-wal", leftWal);

    // A later session saves more, and its journal is damaged before it reaches the file.
    store().setInt("later_session", 1);
    ASSERT_TRUE(store().flush());
    closeAsKilled(db);
    std::string wal = slurp(db + "-wal");
    ASSERT_GE(wal.size(), 32u);
    wal[0] = static_cast<char>(wal[0] ^ 0x40);
    spit(db + "-wal", wal);

    pf::Trace::instance().clear();
    pf::LogCapture log;
    const auto after = pf::testing::storeSnapshot();
    for (const auto& [key, value] : saved) {
        ASSERT_TRUE(after.count(key)) << key;
        EXPECT_EQ(after.at(key), value) << key;
    }
    EXPECT_EQ(after.count("later_session"), 0u);
    EXPECT_TRUE(log.contains("damaged journal"));
    EXPECT_TRUE(pf::Trace::instance().has("kv.journal_corrupt", db + "-wal.corrupt-1"));
    EXPECT_EQ(slurp(db + "-wal.corrupt-1"), wal);
    store().close();
    pf::setHomeDirectory(home_);
}

}  // namespace
