// The whole game through `ardelane`, killed with SIGKILL at many moments and launched again on
// the same home: the store a relaunch finds is always the uninterrupted run's store after some
// whole frame step (its commits, in order, are the reference trace's kv.flush lines), so no
// currency, life or mark is ever above or beside what the played steps gave.
//
// Rounds and seed: ARDELANE_KILL_ROUNDS, ARDELANE_KILL_SEED (a few rounds by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/PlatformFixture.h"
#include "support/Rounds.h"
#include "support/RunnerProcess.h"
#include "support/StoreFile.h"

namespace {

using Store = testsupport::StoreRows;

// The uninterrupted run's commits, each a list of "key=value" and "-key".
std::vector<std::vector<std::string>> referenceCommits() {
    std::ifstream in(std::string(ARDELANE_TEST_DIR) + "/story/whole-game.trace");
    std::vector<std::vector<std::string>> commits;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("kv.flush ", 0) != 0) continue;
        std::istringstream words(line.substr(9));
        std::vector<std::string> changes;
        for (std::string w; words >> w;) changes.push_back(w);
        commits.push_back(changes);
    }
    return commits;
}

void apply(Store& store, const std::vector<std::string>& changes) {
    for (const std::string& c : changes) {
        if (c[0] == '-') {
            store.erase(c.substr(1));
        } else {
            const size_t eq = c.find('=');
            store[c.substr(0, eq)] = c.substr(eq + 1);
        }
    }
}

TEST(WholeGameKillTest, ARelaunchFindsTheStoreAfterSomeWholeFrameStep) {
    const auto commits = referenceCommits();
    ASSERT_GT(commits.size(), 100u) << "no reference commits";
    const std::string& scenarios = testsupport::scenariosDir();
    const std::string dir = testsupport::makeTempDir("ardelane-whole-game-kill");

    uint64_t x = testsupport::killSeed(20270105) | 1;
    const int rounds = testsupport::killRounds(3);
    for (int r = 0; r < rounds; ++r) {
        const int killAfterMs = 200 + static_cast<int>(testsupport::xorshift(x) % 6000);
        SCOPED_TRACE("round " + std::to_string(r) + ", killed after " + std::to_string(killAfterMs) + " ms");
        const std::string home = dir + "/home" + std::to_string(r);
        const pid_t pid =
            testsupport::startRunner({"--home", home, "--strict", "--seed", "21", "--server",
                                      scenarios + "whole-game-server", "--script", scenarios + "whole-game.txt"});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        const Store found = testsupport::readStoreFile(home);
        Store state;
        bool matched = found.empty();
        size_t step = 0;
        for (; !matched && step < commits.size(); ++step) {
            apply(state, commits[step]);
            matched = state == found;
        }
        EXPECT_TRUE(matched) << found.size() << " keys match the run after no whole frame step";
        if (!matched) {
            // The keys that differ from the nearest state, to see what was parted.
            Store near;
            for (const auto& c : commits) {
                Store next = near;
                apply(next, c);
                bool within = true;
                for (const auto& [k, v] : next) {
                    auto f = found.find(k);
                    if (f == found.end() || f->second != v) within = false;
                }
                if (!within) break;
                near = next;
            }
            for (const auto& [k, v] : found)
                if (near.count(k) == 0 || near[k] != v)
                    ADD_FAILURE() << "beyond the last whole step: " << k << "=" << v;
        }

        // The game starts again on that home.
        const testsupport::RunnerOutcome again = testsupport::runRunner(
            "--home " + home + " --strict --seed 21 --server " + scenarios + "whole-game-server --seconds 3");
        EXPECT_EQ(again.status, 0) << again.out.substr(again.out.size() > 2000 ? again.out.size() - 2000 : 0);
    }
    testsupport::removeTree(dir);
}

}  // namespace
