// `ardelane --save` killed with SIGKILL while its writing process runs: nothing goes on
// writing the home after the runner is gone (the writer dies with it), and the home's
// store is as before the writing or holds the whole player, never part of it.
//
// Rounds and seed: ARDELANE_KILL_ROUNDS, ARDELANE_KILL_SEED (a few rounds by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Manager/UserDataKey.h"
#include "support/PlatformFixture.h"
#include "support/Rounds.h"
#include "support/RunnerProcess.h"
#include "support/StoreFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// The first child of a running process, or -1 once `limit` has passed without one.
pid_t firstChild(pid_t parent, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    const std::string path = "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children";
    while (Clock::now() < end) {
        std::ifstream in(path);
        pid_t child = -1;
        if (in >> child && child > 0) return child;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return -1;
}

// The process's state letter ('R', 'S', 'Z', ...), or 0 when there is no such process.
char stateOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    return close == std::string::npos || close + 2 >= all.size() ? 0 : all[close + 2];
}

// Waits for a child of ours to end (killing it after `limit`): its wait status, or -1 when
// it is no child of ours.
int reap(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t got = ::waitpid(pid, &status, WNOHANG);
        if (got == pid) return status;
        if (got < 0 && errno != EINTR) return -1;
        if (Clock::now() > end) {
            ADD_FAILURE() << "process " << pid << " still runs";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class SaveWriterKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::makeTempDir("ardelane-save-kill");
        // The writer, orphaned by the kill, is handed to this process, which can then tell
        // how it ended.
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        std::ofstream(dir_ + "/player.txt") << "route 12\ncoins 4000\nlife.11 4 attack=3\nlife.21 3\n"
                                               "god_level 2\ndeck 21 0 11 0 0\nfield.2 21 0 21 0 11\n"
                                               "diamonds 33\nmachine.0 working 21 now-30m\nstory_read 4\n";
    }
    void TearDown() override {
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        testsupport::removeTree(dir_);
    }
    pid_t start(const std::string& home) {
        return testsupport::startRunner(
            {"--home", home, "--trace", "none", "--seed", "5", "--seconds", "60", "--save", dir_ + "/player.txt"});
    }
    std::string dir_;
};

TEST_F(SaveWriterKillTest, NothingWritesTheHomeOnceTheRunnerIsKilled) {
    // The whole player as the writer alone leaves it: the runner is stopped while its
    // writer runs to its end, so that the game's own first frame adds nothing.
    testsupport::StoreRows whole;
    {
        const std::string home = dir_ + "/whole";
        const pid_t runner = start(home);
        ASSERT_GT(runner, 0);
        const pid_t writer = firstChild(runner, std::chrono::seconds(20));
        ASSERT_GT(writer, 0) << "no writing process";
        ::kill(runner, SIGSTOP);
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (stateOf(writer) != 'Z' && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(stateOf(writer), 'Z') << "the writer did not finish";
        whole = testsupport::readStoreFile(home);
        ::kill(runner, SIGKILL);
        reap(runner, std::chrono::seconds(5));
        const int st = reap(writer, std::chrono::seconds(5));
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "the writer failed: " << st;
        ASSERT_EQ(whole.count(UserDataKey::HasCoin) ? whole.at(UserDataKey::HasCoin) : "", "4000");
    }

    // Killed at once and then a little later into the writing.
    struct Round {
        int afterMicros;
    };
    const auto rounds = testsupport::killRoundsFrom<Round>(
        {{0}, {2000}, {6000}, {12000}}, 20270105, [](uint64_t x) { return Round{static_cast<int>(x % 30000)}; });
    int hit = 0;
    for (size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r) + ", killed " + std::to_string(rounds[r].afterMicros) +
                     " us into the writing");
        const std::string home = dir_ + "/home" + std::to_string(r);
        const pid_t runner = start(home);
        ASSERT_GT(runner, 0);
        const pid_t writer = firstChild(runner, std::chrono::seconds(20));
        ASSERT_GT(writer, 0) << "no writing process";
        std::this_thread::sleep_for(std::chrono::microseconds(rounds[r].afterMicros));
        ::kill(runner, SIGKILL);
        const int runnerStatus = reap(runner, std::chrono::seconds(5));
        if (!WIFSIGNALED(runnerStatus)) continue;  // the game ran to its end first: nothing to judge
        // Still writing when the runner was gone, or done (and not yet collected by it).
        const char state = stateOf(writer);
        const int writerStatus = reap(writer, std::chrono::seconds(5));
        if (writerStatus == -1) continue;  // done and collected: the game ran on, nothing to judge
        const bool killedWithTheRunner = WIFSIGNALED(writerStatus) && WTERMSIG(writerStatus) == SIGKILL;
        hit += killedWithTheRunner ? 1 : 0;
        // Only a writer that had ended before the runner may have ended by itself.
        if (state != 'Z') {
            EXPECT_TRUE(killedWithTheRunner)
                << "the writer went on after the runner was killed and ended by itself: " << writerStatus;
        }
        testsupport::StoreRows found = testsupport::readStoreFile(home);
        // Killed between the player's commit and the lists' files: the next launch writes them.
        found.erase(UserDataKey::PendingSaveFiles);
        EXPECT_TRUE(found.empty() || found == whole) << found.size() << " rows: part of a player";
    }
    EXPECT_GT(hit, 0) << "no round killed the runner while its writer ran";
}

}  // namespace
