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
#include "SDK/PurchaseEventHandler.h"
#include "SDK/ServiceSettings.h"
#include "base/Trace.h"
#include "billing/Store.h"
#include "player_state/PlayerStateFixture.h"
#include "sched/ServiceStep.h"
#include "support/ChildMode.h"
#include "support/KillChild.h"
#include "support/Rounds.h"
#include "testing/StoreScript.h"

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
ARDELANE_CHILD_MODE(ScriptedPlay) {
    const char* home = env("ARDELANE_KILL_HOME");
    const char* fd = env("ARDELANE_KILL_FD");
    const char* round = env("ARDELANE_KILL_ROUND");
    if (!home || !fd || !round) {
        return 2;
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
        return testsupport::killAfterProgress(
            "test_player_reliability", "ScriptedPlay",
            {{"ARDELANE_KILL_HOME", home_}, {"ARDELANE_KILL_ROUND", std::to_string(round)}}, "ARDELANE_KILL_FD", steps,
            0, extraMicros);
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
    // More rounds when asked: further steps and delays drawn from the seed.
    const std::vector<Round> rounds = testsupport::killRoundsFrom<Round>(
        {{1, 0}, {4, 300}, {2, 1500}, {6, 50}, {3, 4000}, {1, 800}, {5, 10}, {2, 2500}}, 20260115, [](uint64_t x) {
            return Round{1 + static_cast<int>(x % 6), static_cast<int>((x >> 8) % 5000)};
        });
    // The lives the children add are in the character table's list of ids: a start drops
    // owned lives the table does not know.
    pf::ValueList known;
    for (int id : {11, 12, 13, 21, 22, 23}) known.emplace_back(id);
    for (int r = 0; r < static_cast<int>(rounds.size()); ++r)
        for (int step = 1; step <= 20000; ++step) known.emplace_back((r + 1) * kLifeBase + step);
    ASSERT_TRUE(pf::Files::instance().writePlist(writable("fjafo"), known));
    int coins = 0;
    size_t lives = 0;
    for (int r = 0; r < static_cast<int>(rounds.size()); ++r) {
        const int last = playAndKill(r, rounds[r].steps, rounds[r].extraMicros);
        ASSERT_GE(last, rounds[r].steps) << "round " << r;

        restart();
        for (const char* rel :
             {"vududa/ckde", "vududa/imust", "vududa/fh1ci", "vududa/fh2ci", "vududa/fh4ci", "ruiawa/sdic"}) {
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

// ---- a purchase killed at every point from the store's charge to the consume ----

// The once-only pack: 300 crystals, a gold card and a rare medal, and its bought mark.
constexpr const char* kPackRow =
    R"({"id":1,"title":"Pack","sub_title":"","product_id":"pack","price":360,"is_first":1,"is_big":1,)"
    R"("item_0":"クリスタル","item_id_0":3,"value_0":300,"item_1":"ゴールドカード","item_id_1":6,"value_1":1,)"
    R"("item_2":"レアガチャメダル","item_id_2":8,"value_2":1})";

// A launch: the store plug-in started with the listener (it hands back every order it
// still holds), the player data set up, a few frame steps.
void launch(PurchaseEventHandler& handler) {
    ServiceSettings::setStorePublicKey(pf::testing::StoreScript::publicKey());
    pf::testing::StoreScript::instance().reset();
    pf::testing::StoreScript::instance().setDelay(0);
    pf::billing::Store::instance().setListener(&handler);
    pf::billing::Store::instance().init(nullptr);
    GodDataManager::getInstance()->setup();
    UserDataManager::getInstance()->setup();
    for (int i = 0; i < 3; ++i) pf::stepServices(1.0 / 60.0);
}

// The child: launches, buys the pack and lets the answer arrive; killed at the trace
// record numbered ARDELANE_KILL_AT (every event, flush and store call records one), or
// ends by itself.
ARDELANE_CHILD_MODE(PurchaseGrant) {
    const char* home = env("ARDELANE_KILL_HOME");
    const char* at = env("ARDELANE_KILL_AT");
    if (!home || !at) {
        return 2;
    }
    pf::setHomeDirectory(home);
    const int killAt = std::atoi(at);
    int seen = 0;
    pf::Trace::instance().setSink([&](const pf::TraceRecord&) {
        if (++seen == killAt) raise(SIGKILL);
    });
    PurchaseEventHandler handler;
    launch(handler);
    pf::billing::Store::instance().purchase("pack");
    for (int i = 0; i < 3; ++i) pf::stepServices(1.0 / 60.0);
    pf::Trace::instance().setSink(nullptr);
    _exit(0);
}

TEST_F(KillTest, APurchaseKilledAnywhereIsHandedBackAndPaidExactlyOnce) {
    setupPlayer();
    writeTable("dtsh", kPackRow);
    auto* user = UserDataManager::getInstance();
    user->setCrystal(500, false);
    pf::KeyValueStore::instance().close();
    // The save as it stands before every round.
    const std::string saved = home_ + "-saved";
    std::filesystem::remove_all(saved);
    std::filesystem::copy(home_, saved, std::filesystem::copy_options::recursive);

    int chargedBeforeGrant = 0, grantedBeforeConsume = 0, notCharged = 0;
    bool endedByItself = false;
    for (int killAt = 1; killAt < 400 && !endedByItself; ++killAt) {
        SCOPED_TRACE(killAt);
        pf::KeyValueStore::instance().close();
        std::filesystem::remove_all(home_);
        std::filesystem::copy(saved, home_, std::filesystem::copy_options::recursive);
        const pid_t pid =
            testsupport::spawnSelf("test_player_reliability", "PurchaseGrant",
                                   {{"ARDELANE_KILL_HOME", home_}, {"ARDELANE_KILL_AT", std::to_string(killAt)}});
        int status = 0;
        waitpid(pid, &status, 0);
        endedByItself = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(endedByItself || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;

        // What the next launch finds before the store hands anything back: nothing of the
        // order, or all of it with its mark.
        restart();
        pf::testing::StoreScript::instance().reset();
        const std::vector<pf::billing::Product> held = pf::billing::Store::instance().owned();
        ASSERT_LE(held.size(), 1u);
        const std::string order = held.empty() ? "" : held[0].orderId;
        const bool granted = !order.empty() && PurchaseEventHandler::isGranted(order);
        const int parts = (user->getHasCrystal() == 800) + (user->getHasTicket(ConstEnum::CurrencyType::Gold) == 1) +
                          (user->getHasGachaTicket(ConstEnum::GachaTicketType::Rare) == 1) + user->alreadyBuyItem(1);
        // Consumed (the child ended) or granted and waiting for its consume: all four;
        // charged and not granted, or never charged: none.
        const bool paid = user->getHasCrystal() != 500;
        EXPECT_EQ(parts, paid ? 4 : 0) << "crystals " << user->getHasCrystal();
        if (!order.empty()) {
            EXPECT_EQ(paid, granted) << "an order the store holds is paid only with its mark";
        }
        chargedBeforeGrant += (!order.empty() && !granted) ? 1 : 0;
        grantedBeforeConsume += granted ? 1 : 0;
        notCharged += (order.empty() && !paid) ? 1 : 0;

        // The next launch: the store hands back what it holds; every charged order pays
        // exactly once and is consumed, and a launch after that changes nothing.
        const int expected = (paid || !order.empty()) ? 800 : 500;
        for (int relaunch = 0; relaunch < 2; ++relaunch) {
            SCOPED_TRACE(relaunch);
            PurchaseEventHandler handler;
            restart();
            launch(handler);
            pf::billing::Store::instance().setListener(nullptr);
            restart();
            EXPECT_EQ(user->getHasCrystal(), expected);
            EXPECT_EQ(user->getHasTicket(ConstEnum::CurrencyType::Gold), expected == 800 ? 1 : 0);
            EXPECT_TRUE(pf::billing::Store::instance().owned().empty());
            if (!order.empty()) {
                EXPECT_TRUE(PurchaseEventHandler::isGranted(order));
            }
        }
    }
    EXPECT_TRUE(endedByItself);
    // Kills fell before the charge, between the charge and the grant, and between the
    // grant and the consume.
    EXPECT_GE(notCharged, 1);
    EXPECT_GE(chargedBeforeGrant, 1);
    EXPECT_GE(grantedBeforeConsume, 1);
    std::filesystem::remove_all(saved);
}

}  // namespace
