// A child process draws from the gacha and is killed with SIGKILL at varying moments. After
// each restart: the lives and cards owned are exactly those of the draws the crystals show as
// paid (never granted without the price, never paid without the lives), and a first draw
// marked as used (or the tutorial past its gacha step) owns its life.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GachaFixture.h"
#include "Garden/EdenScene.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "base/Home.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "store/KeyValueStore.h"
#include "support/ChildMode.h"
#include "support/KillChild.h"
#include "support/Rounds.h"
#include "testing/Hooks.h"
#include "time/Random.h"

namespace {

constexpr int kFirstPick = 3;  // the first draw's life: FIRST_GACHA_CHARA_IDS[3] = 42
constexpr int kFirstLife = 42;

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Draw k of round r is a one-draw of the grade-1 life 1 + (r * 5 + k) % 12 (roll 7000).
int lifeOf(int round, int k) {
    return 1 + (round * 5 + k) % 12;
}

ARDELANE_CHILD_MODE(GachaDraws) {
    const char* home = env("ARDELANE_GACHA_KILL_HOME");
    const char* fd = env("ARDELANE_GACHA_KILL_FD");
    const char* round = env("ARDELANE_GACHA_KILL_ROUND");
    if (!home || !fd || !round) return 2;
    pf::setHomeDirectory(home);
    pf::KeyValueStore::instance().reopen();
    pf::Files::instance().clearSearchPaths();
    pf::Files::instance().addSearchPath("data");
    BaseLoadDataManager::clearDocumentCache();
    UserDataManager::getInstance()->reset();
    pf::Stage& stage = pf::Stage::instance();
    const int out = std::atoi(fd);
    const int r = std::atoi(round);
    for (int k = 0; k < 1000000; ++k) {
        pf::testing::resetStage();
        stage.run(pf::Scene::create());
        stage.steps(1);
        EdenScene* garden = EdenScene::create();
        stage.runningScene()->addChild(garden);
        if (r == 0 && k == 0) {
            pf::Random::system().script({kFirstPick});
            garden->lotGacha(ConstEnum::GachaMode::First);
        } else {
            pf::Random::system().script({7000, static_cast<uint32_t>(lifeOf(r, k) - 1)});
            garden->lotGacha(ConstEnum::GachaMode::One);
        }
        if (write(out, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) _exit(3);
    }
    _exit(0);
}

class GachaKillTest : public gacha_test::GachaTest {
protected:
    int drawAndKill(int round, int draws, int extraMicros) {
        return testsupport::killAfterProgress(
            "test_gacha", "GachaDraws",
            {{"ARDELANE_GACHA_KILL_HOME", home()}, {"ARDELANE_GACHA_KILL_ROUND", std::to_string(round)}},
            "ARDELANE_GACHA_KILL_FD", draws, 1, extraMicros);
    }

    static void restart() {
        pf::KeyValueStore::instance().reopen();
        BaseLoadDataManager::clearDocumentCache();
        UserDataManager::getInstance()->reset();  // as at launch: writes what a kill left waiting
    }

    static std::set<int> owned() {
        std::set<int> ids;
        for (const pf::Value& v : UserDataManager::getInstance()->getHasCharaIds()) ids.insert(v.toInt());
        return ids;
    }
};

TEST_F(GachaKillTest, ADrawIsGrantedExactlyWithItsPrice) {
    UserDataManager* user = UserDataManager::getInstance();
    user->setCrystal(1000000, false);
    TutorialManager::getInstance()->setCurrentRoute(11);
    pf::KeyValueStore::instance().flush();

    struct Round {
        int draws;
        int extraMicros;
    };
    // More rounds when asked: further draws and delays drawn from the seed.
    const std::vector<Round> rounds = testsupport::killRoundsFrom<Round>(
        {{1, 0}, {3, 200}, {2, 1200}, {4, 40}, {2, 3000}, {1, 600}, {3, 10}}, 20270105, [](uint64_t x) {
            return Round{1 + static_cast<int>(x % 4), static_cast<int>((x >> 8) % 4000)};
        });
    for (int r = 0; r < static_cast<int>(rounds.size()); ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        restart();
        const std::set<int> before = owned();
        const int crystalsBefore = user->getHasCrystal();
        const int bronzeBefore = user->getHasTicket(ConstEnum::CurrencyType::Bronze);

        pf::KeyValueStore::instance().close();
        const int done = drawAndKill(r, rounds[r].draws, rounds[r].extraMicros);
        ASSERT_GE(done, rounds[r].draws);
        restart();

        if (user->alreadyLotGacha() || TutorialManager::getInstance()->currentRoute() == 12) {
            EXPECT_TRUE(owned().count(kFirstLife)) << "the first draw's life";
        }

        // One-draws paid in this round, in draw order (round 0 begins with the free draw).
        const int paid = (crystalsBefore - user->getHasCrystal()) / 100;
        const int firstPaid = r == 0 ? 1 : 0;
        const int reported = done - firstPaid;
        EXPECT_TRUE(paid == reported || paid == reported + 1) << paid << " paid, " << reported << " reported";
        // Replay the paid draws on the lives owned before: the lives and cards now owned
        // are exactly theirs.
        std::set<int> expected = before;
        if (r == 0 && user->alreadyLotGacha()) expected.insert(kFirstLife);
        int cards = 0;
        for (int k = firstPaid; k < firstPaid + paid; ++k) {
            if (!expected.insert(lifeOf(r, k)).second) ++cards;
        }
        EXPECT_EQ(owned(), expected);
        EXPECT_EQ(user->getHasTicket(ConstEnum::CurrencyType::Bronze) - bronzeBefore, cards);
    }
}

}  // namespace
