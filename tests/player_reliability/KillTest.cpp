// A child process plays a scripted session and is killed with SIGKILL at varying
// moments; after each restart the store and every save file read back whole, and
// every step the child had finished (reported through a pipe) is there.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "Manager/TreeDataManager.h"
#include "player_state/PlayerStateFixture.h"

using namespace player_test;

namespace {

constexpr int kLifeBase = 100000;  // life ids of round r: (r + 1) * kLifeBase + step

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// One step of play; every operation saves before it returns.
void playStep(int round, int step) {
    auto* user = UserDataManager::getInstance();
    user->addCoin(1, true);
    user->setDeck(step % 5, 11 + step % 3);
    user->addHasCharaId((round + 1) * kLifeBase + step, ConstEnum::CharaGrade::Star4);
    PlaySceneDataManager::getInstance()->setFieldCharaIds(
        {{"0-0", pf::Value(step)}, {"2-3", pf::Value(round)}, {"4-4", pf::Value(11)}});
    if (step <= 8) {
        user->addRouteTsumi(static_cast<ConstEnum::Tsumi>(step));
    }
    TreeDataManager::resetStartTime(step % 3);
}

// The child: started by the parent below with its home and a pipe.
TEST(KillChild, ScriptedPlay) {
    const char* home = env("ARDELANE_KILL_HOME");
    const char* fd = env("ARDELANE_KILL_FD");
    const char* round = env("ARDELANE_KILL_ROUND");
    if (!home || !fd || !round) {
        GTEST_SKIP() << "runs only as the kill test's child";
    }
    pf::setHomeDirectory(home);
    pf::Clock::instance().setVirtual(false);
    GodDataManager::getInstance()->setup();
    UserDataManager::getInstance()->setup();
    PlaySceneDataManager::getInstance()->setup();
    const int out = std::atoi(fd);
    const int r = std::atoi(round);
    for (int step = 1; step < 1000000; ++step) {
        playStep(r, step);
        if (write(out, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) {
            _exit(3);
        }
    }
    _exit(0);
}

class KillTest : public PlayerStateTest {
protected:
    // Starts the child, lets it report `steps` finished steps, waits a little more and
    // kills it. Returns the last step the child reported.
    int playAndKill(int round, int steps, int extraMicros) {
        int pipeFd[2];
        EXPECT_EQ(pipe(pipeFd), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeFd[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(pipeFd[1]);
            const std::string r = std::to_string(round);
            setenv("ARDELANE_KILL_HOME", home_.c_str(), 1);
            setenv("ARDELANE_KILL_FD", fd.c_str(), 1);
            setenv("ARDELANE_KILL_ROUND", r.c_str(), 1);
            execl("/proc/self/exe", "test_player_reliability", "--gtest_filter=KillChild.ScriptedPlay", nullptr);
            _exit(127);
        }
        close(pipeFd[1]);
        int last = 0;
        while (last < steps) {
            pollfd p{pipeFd[0], POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) {
                ADD_FAILURE() << "child stopped reporting after step " << last;
                break;
            }
            int step = 0;
            if (read(pipeFd[0], &step, sizeof step) != static_cast<ssize_t>(sizeof step)) {
                ADD_FAILURE() << "child ended after step " << last;
                break;
            }
            last = step;
        }
        usleep(static_cast<useconds_t>(extraMicros));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;
        // Steps reported before the kill landed count too.
        int step = 0;
        while (read(pipeFd[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step)) {
            last = step;
        }
        close(pipeFd[0]);
        return last;
    }

    void expectWhole(const std::string& rel) {
        pf::Value root;
        const auto status = pf::Files::instance().readPlist(writable(rel), root);
        EXPECT_NE(status, pf::PlistStatus::Corrupt) << rel;
    }
};

TEST_F(KillTest, EveryReportedStepSurvivesASigkill) {
    // Set up once here, then hand the store to the children.
    setupPlayer();
    writeTable("dog", godLevelRow(1, 2000000000, 0));
    pf::KeyValueStore::instance().close();

    struct Round {
        int steps;
        int extraMicros;
    };
    const Round rounds[] = {{1, 0}, {4, 300}, {2, 1500}, {6, 50}, {3, 4000}, {1, 800}, {5, 10}, {2, 2500}};
    int coins = 0;
    size_t lives = 0;
    for (int r = 0; r < static_cast<int>(std::size(rounds)); ++r) {
        const int last = playAndKill(r, rounds[r].steps, rounds[r].extraMicros);
        ASSERT_GE(last, rounds[r].steps) << "round " << r;

        restart();
        for (const char* rel : {"vududa/ckde", "vududa/imust", "vududa/fh1ci", "vududa/fh2ci", "vududa/fh4ci",
                                "ruiawa/sdic"}) {
            expectWhole(rel);
        }
        auto* user = UserDataManager::getInstance();
        const int gained = user->getHasCoin() - coins;
        EXPECT_TRUE(gained == last || gained == last + 1) << "round " << r << ": " << gained << " coins after " << last;
        coins = user->getHasCoin();

        const std::vector<int> owned = ints(user->getHasCharaIdsFromGrade(ConstEnum::CharaGrade::Star4));
        const size_t added = owned.size() - lives;
        EXPECT_TRUE(added == static_cast<size_t>(last) || added == static_cast<size_t>(last) + 1) << "round " << r;
        for (size_t i = 0; i < added; ++i) {
            EXPECT_EQ(owned[lives + i], (r + 1) * kLifeBase + static_cast<int>(i) + 1);
        }
        lives = owned.size();

        const int cell = PlaySceneDataManager::getInstance()->getFieldCharaId(Column(0, 0));
        EXPECT_TRUE(cell == last || cell == last + 1) << "round " << r;
        EXPECT_EQ(user->getDeck().size(), 5u);
        const std::vector<int> route = ints(user->getRouteAllTsumi());
        for (size_t i = 0; i < route.size(); ++i) {
            EXPECT_EQ(route[i], static_cast<int>(i) + 1);
        }
        EXPECT_GE(route.size(), std::min<size_t>(static_cast<size_t>(last), 8));
        pf::KeyValueStore::instance().close();
    }
}

}  // namespace
