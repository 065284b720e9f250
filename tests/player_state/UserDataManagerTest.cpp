// The player's progress store: first run, currencies and caps, the sin route, the
// stage position, prompts, facilities and the debug reset.
#include <climits>
#include <functional>
#include <limits>

#include "Manager/BounusData.h"
#include "Manager/SaveStore.h"
#include "Manager/TreeDataManager.h"
#include "Manager/UserDataKey.h"
#include "base/Trace.h"
#include "player_state/PlayerStateFixture.h"
#include "testing/AndroidApp.h"

using namespace player_test;
using ConstEnum::BounusItemType;
using ConstEnum::CurrencyType;
using ConstEnum::GachaTicketType;
using ConstEnum::Tsumi;

namespace {

// The lives a first run finds and the five deck slots it should fill from them; 0 is an empty
// slot.
struct FirstRunCase {
    Lives lives;
    std::vector<int> deck;
};

// Joins the player fixture with a parameter, so each case runs on its own fresh install.
class FirstRunTest : public PlayerStateTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTest, OwnsGradesOneAndTwoFillsTheDeckAndStartsTheTrees) {
    // Replaces the default lives, and must come before setupPlayer(), which chooses the owned
    // lives and the deck from them.
    writeLives(GetParam().lives);
    auto* user = UserDataManager::getInstance();
    EXPECT_TRUE(user->isFirstInstall());
    auto& android = pf::testing::AndroidApp::instance();
    // Installed before the set-up so that the analytics call made during the first run is
    // recorded.
    android.install();
    // Moves away from the fixture's starting instant, so a tree start taken at any earlier moment
    // would be 1000 s off in the check below.
    advance(1000);
    setupPlayer();
    // The second call must do nothing: the event list below allows exactly one first-run event.
    user->setup();

    std::vector<std::vector<std::string>> events;
    for (const auto& call : android.calls()) {
        if (call.name() == "GoogleAnalytics.trackEvent") {
            std::vector<std::string> args;
            for (const auto& a : call.args) {
                // String arguments are taken as they are and other kinds in their text form, so
                // that one list of strings can be compared.
                args.push_back(a.kind == pf::jni::Kind::String ? a.s : a.text());
            }
            events.push_back(args);
        }
    }
    EXPECT_EQ(events, (std::vector<std::vector<std::string>>{{"初回起動", "-", "-", "0"}}));
    android.uninstall();

    EXPECT_TRUE(user->isSetup());
    EXPECT_FALSE(user->isFirstInstall());
    EXPECT_TRUE(store().getBool("already_initialize"));
    EXPECT_EQ(
        (std::vector<int>{user->getGodLevel(), user->getFarmLevel(), user->getFridgeLevel(), user->getTrainerLevel()}),
        (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(
        (std::vector<int>{user->getHasCoin(), user->getHasApple(), user->getHasDiamond(), user->getHasCrystal(),
                          user->getHasTicket(CurrencyType::Gold), user->getHasGachaTicket(GachaTicketType::Rare)}),
        (std::vector<int>(6, 0)));
    EXPECT_EQ((std::vector<int>{user->getCurrentStageId(), user->getCurrentSubStageId(),
                                user->getCurrentEnemyCountInStage()}),
              (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(plistInts("vududa/fh1ci"), GetParam().lives.grade1);
    EXPECT_EQ(plistInts("vududa/fh2ci"), GetParam().lives.grade2);
    EXPECT_EQ(plistInts("vududa/ckde"), GetParam().deck);
    // The file and the manager's own copy must agree, empty slots included.
    EXPECT_EQ(ints(user->getDeck()), GetParam().deck);
    for (int tree = 0; tree < TreeDataConst::MaxCount; ++tree) {
        EXPECT_EQ(TreeDataManager::getStartTime(tree), now()) << tree;
    }
    // Reload order: the highest grade first.
    std::vector<int> owned = GetParam().lives.grade2;
    owned.insert(owned.end(), GetParam().lives.grade1.begin(), GetParam().lives.grade1.end());
    // Sorting by level may change the order, so this compares the number of lives and leaves the
    // order to the next check.
    EXPECT_EQ(ints(user->getCharaIds(ConstEnum::Sort::CharaLevel)).size(), owned.size());
    EXPECT_EQ(ints(user->getHasCharaIds()), owned);
}

// In these rows the first two slots hold grade 2's second-to-last and third-to-last ids, and the
// others hold grade 1's first, third and second. Three grade 2 lives give 22 and 21, while two
// give 21 and an empty slot. With a single life, 11, the middle slot alone is filled.
INSTANTIATE_TEST_SUITE_P(Decks, FirstRunTest,
                         ::testing::Values(FirstRunCase{{{11, 12, 13}, {21, 22, 23}, {}}, {22, 21, 11, 13, 12}},
                                           FirstRunCase{{{11, 12, 13, 14}, {21, 22}, {}}, {21, 0, 11, 13, 12}},
                                           FirstRunCase{{{11}, {}, {}}, {0, 0, 11, 0, 0}}));

// A first run in one step: the lives and deck lists go to their files only after the
// step's commit, although the player's set-up (which writes the files a crash left
// waiting) runs before it; a kill before the commit leaves no file ahead of the store.
TEST_F(PlayerStateTest, AFirstRunsListsReachTheirFilesOnlyAfterItsCommit) {
    auto* user = UserDataManager::getInstance();
    // Clears the set-up state, so that the setup() inside the step is a first run again.
    user->resetData_debug();
    const std::string deck = SaveStore::filePath(UserDataFile::Dir, UserDataFile::Deck, false);
    // The result is ignored because there may be no file yet. What matters is that none exists
    // when the step begins.
    std::remove(deck.c_str());
    {
        // While the batch is open, the set-up's writes belong to one step. The managers already
        // hold the new values in memory, but the list files have to wait for commit().
        SaveStore::Batch step;
        GodDataManager::getInstance()->setup();
        user->setup();
        // Proves that the deck has been filled in memory; otherwise the missing file below would
        // show nothing.
        ASSERT_FALSE(ints(user->getDeck()).empty());
        EXPECT_FALSE(pf::Files::instance().exists(deck)) << "written before the commit";
        ASSERT_TRUE(step.commit());
    }
    EXPECT_TRUE(pf::Files::instance().exists(deck));
}

TEST_F(PlayerStateTest, SecondSetupInTheSameProcessChangesNothing) {
    auto* user = setupPlayer();
    store().setInt("has_coin", 77);
    // Makes the store look like a first install and changes the coins behind the manager's back.
    // The manager's own set-up state has to win over both.
    store().setBool("already_initialize", false);
    user->setup();
    EXPECT_EQ(user->getHasCoin(), 0);  // no reload
    EXPECT_EQ(plistInts("vududa/fh1ci"), (std::vector<int>{11, 12, 13}));
}

TEST_F(PlayerStateTest, CurrenciesClampAtZeroAndAtTheirCaps) {
    auto* user = setupPlayer();
    listen({"did_change_has_coin", "did_change_has_apple", "did_change_has_ticket", "did_change_has_diamond"});

    // For coins the result tells whether the amount fitted under the cap: clamping -5 up to 0 is
    // true, while cutting 1200 down to 1000 is false.
    EXPECT_TRUE(user->setCoin(-5, false));
    // The default of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(store().getInt("has_coin", -1), 0);
    EXPECT_TRUE(events_.empty());

    EXPECT_FALSE(user->setCoin(1200, true));
    EXPECT_EQ(user->getHasCoin(), 1000);
    EXPECT_EQ(events_, std::vector<std::string>{"did_change_has_coin"});

    // A huge gain never wraps into a negative balance that the clamp would zero.
    user->setCoin(900, false);
    EXPECT_FALSE(user->addCoin(INT_MAX, false));
    EXPECT_EQ(user->getHasCoin(), 1000);
    // Spending INT_MIN amounts to a gain of 2147483648 coins, more than an int holds. It is
    // stopped at the cap, hence false and 1000.
    EXPECT_TRUE(user->useCoin(INT_MIN, false) == false);
    EXPECT_EQ(user->getHasCoin(), 1000);
    EXPECT_TRUE(user->useCoin(INT_MAX, false));
    EXPECT_EQ(user->getHasCoin(), 0);

    events_.clear();
    user->setApple(100);
    // For apples the result has another sense than for coins: it tells whether the storehouse is
    // now full. Here 100 - 150 is clamped to 0, so it is false, and setting 500 of 500 gives true.
    EXPECT_FALSE(user->useApple(150));
    EXPECT_EQ(user->getHasApple(), 0);
    EXPECT_TRUE(user->setApple(500));
    EXPECT_TRUE(user->isMaxHasApple());
    EXPECT_TRUE(user->addApple(INT_MAX));
    EXPECT_EQ(store().getInt("has_apple"), 500);
    // Each of the four apple calls announces itself, even the last one, which left the balance at
    // 500.
    EXPECT_EQ(events_.size(), 4u);

    events_.clear();
    user->setTicket(CurrencyType::Bronze, -1);
    EXPECT_EQ(store().getInt("has_ticket_3", -1), 0);
    EXPECT_EQ(events_, std::vector<std::string>{"did_change_has_ticket"});

    user->addDiamond(INT_MAX, false);
    user->addDiamond(INT_MAX, false);
    EXPECT_EQ(user->getHasDiamond(), INT_MAX);
    // The single event is still the ticket's: diamonds changed twice without being asked to
    // announce it. The second gain stays at INT_MAX and doesn't wrap.
    EXPECT_EQ(events_.size(), 1u);

    restart();
    EXPECT_EQ(user->getHasDiamond(), INT_MAX);
    EXPECT_EQ(user->getHasApple(), 500);
}

// A negative amount can only come from a damaged store: it reads as 0, said once per key
// however often the cache is reloaded; a sound amount beside it is untouched.
TEST_F(PlayerStateTest, NegativeAmountsInTheStoreReadAsZeroAndAreReportedOnce) {
    auto* user = setupPlayer();
    using Read = std::function<int()>;
    // Pairs each key with the getter that reads it, so one loop can damage the store and another
    // can check the results.
    const std::pair<std::string, Read> amounts[] = {
        {"has_apple", [user] { return user->getHasApple(); }},
        {"has_coin", [user] { return user->getHasCoin(); }},
        {"has_diamond", [user] { return user->getHasDiamond(); }},
        {"has_crystal", [user] { return user->getHasCrystal(); }},
        {"has_ticket_3", [user] { return user->getHasTicket(CurrencyType::Bronze); }},
        {"has_ticket_2", [user] { return user->getHasTicket(CurrencyType::Silver); }},
        {"has_ticket_1", [user] { return user->getHasTicket(CurrencyType::Gold); }},
        {"has_gacha_ticket_0", [user] { return user->getHasGachaTicket(GachaTicketType::Normal); }},
        {"has_gacha_ticket_1", [user] { return user->getHasGachaTicket(GachaTicketType::Rare); }},
    };
    for (const auto& [key, read] : amounts) {
        // The coins keep a sound 7 as a control, so the test also shows that good values are
        // neither zeroed nor reported.
        store().setInt(key, key == "has_coin" ? 7 : std::numeric_limits<int>::min());
    }
    // Restarting drops the store's memory, so the damaged values have to be on disk before it.
    ASSERT_TRUE(store().flush());
    pf::Trace::instance().clear();
    // Two restarts load the bad values twice; a warning given per load would double the count
    // below.
    restart();
    restart();
    for (const auto& [key, read] : amounts) {
        EXPECT_EQ(read(), key == "has_coin" ? 7 : 0) << key;
    }
    // Nine amounts less the sound coins make 8 warnings.
    EXPECT_EQ(pf::Trace::instance().channel("warn.save_value").size(), std::size(amounts) - 1);
}

// Every amount under its own key, announced by its own rule (always, only when asked,
// never) and read back after a restart; distinct values show that no setter writes
// another amount's key or cache.
TEST_F(PlayerStateTest, EachAmountHasItsKeyItsEventAndItsAnnouncingRule) {
    auto* user = setupPlayer();
    enum class Rule { Always, WhenAsked, Never };
    struct Case {
        std::string key;
        std::string event;
        Rule rule;
        // Takes the amount and whether to announce it. Setters without such a choice ignore the
        // second argument.
        std::function<void(int, bool)> set;
        std::function<int()> held;
    };
    const Case cases[] = {
        {"has_apple", "did_change_has_apple", Rule::Always, [&](int n, bool) { user->setApple(n); },
         [&] { return user->getHasApple(); }},
        {"has_coin", "did_change_has_coin", Rule::WhenAsked, [&](int n, bool b) { user->setCoin(n, b); },
         [&] { return user->getHasCoin(); }},
        {"has_diamond", "did_change_has_diamond", Rule::WhenAsked, [&](int n, bool b) { user->setDiamond(n, b); },
         [&] { return user->getHasDiamond(); }},
        {"has_crystal", "did_change_has_crystal", Rule::WhenAsked, [&](int n, bool b) { user->setCrystal(n, b); },
         [&] { return user->getHasCrystal(); }},
        {"has_ticket_3", "did_change_has_ticket", Rule::Always,
         [&](int n, bool) { user->setTicket(CurrencyType::Bronze, n); },
         [&] { return user->getHasTicket(CurrencyType::Bronze); }},
        {"has_ticket_2", "did_change_has_ticket", Rule::Always,
         [&](int n, bool) { user->setTicket(CurrencyType::Silver, n); },
         [&] { return user->getHasTicket(CurrencyType::Silver); }},
        {"has_ticket_1", "did_change_has_ticket", Rule::Always,
         [&](int n, bool) { user->setTicket(CurrencyType::Gold, n); },
         [&] { return user->getHasTicket(CurrencyType::Gold); }},
        {"has_gacha_ticket_0", "", Rule::Never, [&](int n, bool) { user->setGachaTicket(GachaTicketType::Normal, n); },
         [&] { return user->getHasGachaTicket(GachaTicketType::Normal); }},
        {"has_gacha_ticket_1", "", Rule::Never, [&](int n, bool) { user->setGachaTicket(GachaTicketType::Rare, n); },
         [&] { return user->getHasGachaTicket(GachaTicketType::Rare); }},
    };
    listen({"did_change_has_apple", "did_change_has_coin", "did_change_has_diamond", "did_change_has_crystal",
            "did_change_has_ticket"});
    const std::vector<std::string> none;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Gives 40 to 48, each different and, like the later 140 to 148, below the coin and apple
        // caps, so no clamp can hide a mix-up.
        const int value = 40 + static_cast<int>(i);
        events_.clear();
        c.set(value, false);
        EXPECT_EQ(store().getInt(c.key, -1), value) << c.key;
        EXPECT_EQ(c.held(), value) << c.key;
        // Without a request, only the amounts ruled Always may announce; the three ticket kinds
        // share one event name.
        EXPECT_EQ(events_, c.rule == Rule::Always ? std::vector<std::string>{c.event} : none) << c.key;
        events_.clear();
        c.set(value + 100, true);
        // With a request, everything but the gacha tickets announces exactly once.
        EXPECT_EQ(events_, c.rule == Rule::Never ? none : std::vector<std::string>{c.event}) << c.key;
    }
    restart();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The second round's values, 140 + i, must come back from the store.
        EXPECT_EQ(cases[i].held(), 140 + static_cast<int>(i)) << cases[i].key;
    }
}

// A kind outside those named (a god-ability row with a stray currency) is paid from the
// gold cards or the rare medals and saved under their key, so a restart cannot give the
// spent amount back.
TEST_F(PlayerStateTest, AKindOutsideTheNamedOnesIsPaidAndSavedAsGoldOrRare) {
    auto* user = setupPlayer();
    user->setTicket(CurrencyType::Gold, 10);
    // Kind 9 has no name, so the 4 come off the gold cards: 10 - 4 = 6 after the restart. In the
    // same way the unnamed gacha kind 2 takes 2 of the 5 rare tickets and leaves 3.
    user->useTicket(static_cast<CurrencyType>(9), 4);
    user->setGachaTicket(GachaTicketType::Rare, 5);
    user->useGachaTicket(static_cast<GachaTicketType>(2), 2);
    EXPECT_FALSE(store().has("has_ticket_9"));
    EXPECT_FALSE(store().has("has_gacha_ticket_2"));
    restart();
    EXPECT_EQ(user->getHasTicket(CurrencyType::Gold), 6);
    EXPECT_EQ(user->getHasGachaTicket(GachaTicketType::Rare), 3);
}

// The three facilities keep their levels and constructions under their own keys; only
// the storehouse announces its level.
TEST_F(PlayerStateTest, EachFacilityHasItsOwnKeysAndOnlyTheStorehouseAnnouncesItsLevel) {
    auto* user = setupPlayer();
    // One row of calls per facility, so the same sequence runs on each. start sets status 1, built
    // sets 2, and finish returns it to 0.
    struct Case {
        std::string name;
        std::function<void(int)> setLevel;
        std::function<int()> level;
        std::function<void()> start, built, finish;
        std::function<bool()> building;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"farm",
         [&](int n) { user->setFarmLevel(n); },
         [&] { return user->getFarmLevel(); },
         [&] { user->setConstructionFarm(); },
         [&] { user->setComplateConstructionFarm(); },
         [&] { user->complateConstructionFarm(); },
         [&] { return user->isConstructionFarm(); },
         {}},
        {"fridge",
         [&](int n) { user->setFridgeLevel(n); },
         [&] { return user->getFridgeLevel(); },
         [&] { user->setConstructionFridge(); },
         [&] { user->setComplateConstructionFridge(); },
         [&] { user->complateConstructionFridge(); },
         [&] { return user->isConstructionFridge(); },
         {"did_change_fridge_level"}},
        {"trainer",
         [&](int n) { user->setTrainerLevel(n); },
         [&] { return user->getTrainerLevel(); },
         [&] { user->setConstructionTrainer(); },
         [&] { user->setComplateConstructionTrainer(); },
         [&] { user->complateConstructionTrainer(); },
         [&] { return user->isConstructionTrainer(); },
         {}},
    };
    const std::vector<std::string> names = {"farm", "fridge", "trainer"};
    // Reads the three statuses together, so that each check also shows the other two facilities
    // untouched.
    auto statuses = [&] {
        std::vector<int> out;
        for (const auto& n : names) {
            out.push_back(store().getInt(n + "_construction_status", 0));
        }
        return out;
    };
    listen({"did_change_fridge_level"});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::vector<int> expected(3, 0);
        // Moves the clock so that each facility gets a start time of its own.
        advance(10);
        c.start();
        expected[i] = 1;
        EXPECT_EQ(statuses(), expected) << c.name;
        EXPECT_EQ(store().getDouble(c.name + "_construction_time", -1), static_cast<double>(now())) << c.name;
        c.built();
        expected[i] = 2;
        EXPECT_EQ(statuses(), expected) << c.name;
        // A finished building that has not been taken over yet, status 2, still counts as under
        // construction.
        EXPECT_TRUE(c.building()) << c.name;
        events_.clear();
        // Levels 5 to 7 have no rows in the test tables; the setter stores the number it is given
        // without looking for one.
        c.setLevel(5 + static_cast<int>(i));
        EXPECT_EQ(store().getInt(c.name + "_level", -1), 5 + static_cast<int>(i)) << c.name;
        EXPECT_EQ(events_, c.events) << c.name;
        c.finish();
        EXPECT_EQ(statuses(), std::vector<int>(3, 0)) << c.name;
        // Finishing clears the start time as well as the status, and the default of -1 shows that
        // the 0 was really written.
        EXPECT_EQ(store().getDouble(c.name + "_construction_time", -1), 0.0) << c.name;
        EXPECT_FALSE(c.building()) << c.name;
    }
    restart();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].level(), 5 + static_cast<int>(i)) << cases[i].name;
    }
}

TEST_F(PlayerStateTest, CoinCapOfZeroStoresZero) {
    // A row with a cap of 0 is a real cap and stores 0, unlike a missing row, which leaves the
    // balance alone. The table is written before the player is set up.
    writeTable("dog", godLevelRow(1, 0, 0));
    auto* user = setupPlayer();
    EXPECT_FALSE(user->setCoin(50, false));
    EXPECT_EQ(user->getHasCoin(), 0);
}

TEST_F(PlayerStateTest, MissingCapRowNeverLowersABalance) {
    auto* user = setupPlayer();
    user->setCoin(700, false);
    user->setApple(300);
    writeTable("dog", "");
    writeTable("dlfid", "");
    // Both rows were readable while the balances were set; dropping the cache makes them disappear
    // from here on.
    BaseLoadDataManager::clearDocumentCache();

    // With no known cap a gain is refused and 700 stays. Spending still works, and the lower limit
    // of 0 still holds.
    EXPECT_FALSE(user->addCoin(100, false));
    EXPECT_EQ(user->getHasCoin(), 700);
    EXPECT_TRUE(user->useCoin(200, false));
    EXPECT_EQ(user->getHasCoin(), 500);
    EXPECT_TRUE(user->setCoin(-1, false));
    EXPECT_EQ(user->getHasCoin(), 0);

    // Without a storehouse row the setters and isMaxHasApple agree: never full.
    EXPECT_FALSE(user->addApple(50));
    EXPECT_EQ(user->getHasApple(), 300);
    EXPECT_FALSE(user->isMaxHasApple());
    EXPECT_FALSE(user->setApple(300));
    // False means not full, not that the spending failed: 300 - 100 = 200 is stored.
    EXPECT_FALSE(user->useApple(100));
    EXPECT_EQ(user->getHasApple(), 200);
    EXPECT_FALSE(user->isMaxHasApple());
}

TEST_F(PlayerStateTest, AddBonusGrantsEachKind) {
    auto* user = setupPlayer();
    struct Case {
        int type;
        std::function<int()> held;
    };
    const std::vector<Case> cases = {
        {1, [&] { return user->getHasCoin(); }},
        {2, [&] { return user->getHasDiamond(); }},
        {3, [&] { return user->getHasCrystal(); }},
        {4, [&] { return user->getHasTicket(CurrencyType::Bronze); }},
        {5, [&] { return user->getHasTicket(CurrencyType::Silver); }},
        {6, [&] { return user->getHasTicket(CurrencyType::Gold); }},
        {7, [&] { return user->getHasGachaTicket(GachaTicketType::Normal); }},
        {8, [&] { return user->getHasGachaTicket(GachaTicketType::Rare); }},
    };
    for (const auto& c : cases) {
        // Uses both overloads, the plain type with an amount and the bonus object, so 5 + 2 = 7
        // has to arrive in the balance that belongs to the type.
        user->addBonus(static_cast<BounusItemType>(c.type), 5);
        user->addBonus(BounusData(static_cast<BounusItemType>(c.type), 2));
        EXPECT_EQ(c.held(), 7) << "type " << c.type;
    }
    const auto before = store().getInt("has_coin") + store().getInt("has_ticket_1");
    // These lie just outside the known types 1 to 8, plus a negative one. They must grant nothing,
    // and in particular not fall through to the first or last kind.
    for (int type : {0, 9, -1}) {
        user->addBonus(static_cast<BounusItemType>(type), 5);
    }
    EXPECT_EQ(store().getInt("has_coin") + store().getInt("has_ticket_1"), before);
    EXPECT_EQ(store().getInt("has_ticket_3"), 7);
    EXPECT_EQ(store().getInt("has_gacha_ticket_1"), 7);
}

TEST_F(PlayerStateTest, SinRouteRecordsTheOrderChosen) {
    auto* user = setupPlayer();
    // A position of -1 means that the sin has not been chosen, and such a sin can't be played.
    EXPECT_EQ(user->getRouteTsumi(Tsumi::Wrath), -1);
    EXPECT_FALSE(user->canPlayTsumi(Tsumi::Wrath));
    EXPECT_TRUE(user->getRouteAllTsumi().empty());
    EXPECT_EQ(user->addRouteTsumi(Tsumi::Wrath), 0);
    // Positions count from 0. Adding a sin that is already on the route returns its old position
    // and adds no second entry, so the saved list stays {1, 5}.
    EXPECT_EQ(user->addRouteTsumi(Tsumi::Wrath), 0);
    EXPECT_EQ(user->addRouteTsumi(Tsumi::Envy), 1);
    EXPECT_EQ(plistInts("vududa/imust"), (std::vector<int>{1, 5}));
    EXPECT_EQ(user->getRouteTsumi(Tsumi::Envy), 1);
    EXPECT_EQ(user->getRouteTeumiCount(), 2);
    EXPECT_TRUE(user->canPlayTsumi(Tsumi::Wrath));

    user->setCurrentTsumi(Tsumi::Envy);
    EXPECT_EQ(user->getCurrentTsumi(), Tsumi::Envy);
    // Being the current sin doesn't make it cleared; that has its own status, saved under the
    // sin's number.
    EXPECT_FALSE(user->isClearTsumi(Tsumi::Envy));
    user->setClearTsumi(Tsumi::Envy);
    EXPECT_TRUE(user->isClearTsumi(Tsumi::Envy));
    EXPECT_EQ(store().getInt("status_tsumi_5"), 1);
}

TEST_F(PlayerStateTest, ReviewPromptTable) {
    auto* user = setupPlayer();
    struct Case {
        int stage, sub, count;
        bool expected;
    };
    // In these rows stage 1 asks at count 91 up to sub-stage 11. From sub-stage 12 and in later
    // stages it asks at 51, 101 and 151, one past each fifty, but not at 1. So 91 is refused at
    // 1-12.
    const Case cases[] = {{1, 5, 91, true},  {1, 5, 90, false}, {1, 12, 91, false}, {1, 12, 51, true},
                          {2, 1, 51, true},  {2, 1, 101, true}, {2, 1, 1, false},   {2, 1, 50, false},
                          {1, 11, 91, true}, {3, 2, 151, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(user->needShowReview(c.stage, c.sub, c.count), c.expected)
            << c.stage << "," << c.sub << "," << c.count;
    }
    user->setAlreadyShowReview(2, 1);
    // The shown mark belongs to one pair of stage and sub-stage, so 1-5 may still ask. A review
    // already given silences that one too.
    EXPECT_FALSE(user->needShowReview(2, 1, 51));
    EXPECT_TRUE(store().getBool("already_show_review_2_1"));
    EXPECT_TRUE(user->needShowReview(1, 5, 91));
    user->setAlreadyReview();
    EXPECT_FALSE(user->needShowReview(1, 5, 91));
}

TEST_F(PlayerStateTest, FurthestPositionIsComparedInOrder) {
    auto* user = setupPlayer();
    struct Case {
        int stage, sub, count;
        bool recorded;
    };
    // The rows build on each other, since each position is compared with the furthest one recorded
    // before it.
    const Case steps[] = {{1, 3, 40, true}, {2, 1, 1, true}, {2, 1, 1, false}, {1, 9, 99, false},
                          {2, 1, 2, true},  {2, 2, 1, true}, {2, 1, 99, false}};
    for (const auto& c : steps) {
        // Stage decides first, then sub-stage, then count. After 2-1-2 the position 2-2-1 is
        // further although its count is lower, while 2-1-99 is behind it. An equal position is not
        // recorded again.
        EXPECT_EQ(user->setMostReachStage(c.stage, c.sub, c.count), c.recorded)
            << c.stage << "," << c.sub << "," << c.count;
    }
    EXPECT_EQ((std::vector<int>{store().getInt("most_reach_stage_id"), store().getInt("most_reach_sub_stage_id"),
                                store().getInt("most_reach_enemy_count")}),
              (std::vector<int>{2, 2, 1}));
}

TEST_F(PlayerStateTest, StagePositionAndIncrements) {
    auto* user = setupPlayer();
    user->setCurrentStageId(3);
    // Each increment changes its own number: the stage goes from 3 to 4, while sub-stage and count
    // start from their first-run value of 1 and reach 2 and 3.
    user->incrementCurrentStageId();
    user->incrementCurrentSubStageId();
    user->incrementCurrentEnemyCountInStage();
    user->incrementCurrentEnemyCountInStage();
    EXPECT_EQ((std::vector<int>{store().getInt("current_stage_id"), store().getInt("current_sub_stage_id"),
                                store().getInt("current_enemy_count_in_stage")}),
              (std::vector<int>{4, 2, 3}));
    restart();
    EXPECT_EQ(user->getCurrentStageId(), 4);

    EXPECT_TRUE(user->getCurrentEnemyHp().isZero());
    // Thirty digits are beyond any 64-bit integer, so the value has to pass through the store as
    // text without being rounded.
    user->setCurrentEnemyHp(pf::BigInteger::fromString("123456789012345678901234567890"));
    EXPECT_EQ(user->getCurrentEnemyHp().toString(), "123456789012345678901234567890");
    store().setString("current_enemy_hp", "12abc");
    // A damaged text counts as 0 as a whole; the leading 12 is not taken as a number.
    EXPECT_TRUE(user->getCurrentEnemyHp().isZero());
}

TEST_F(PlayerStateTest, FlagsAndCounters) {
    auto* user = setupPlayer();
    EXPECT_EQ(user->getRouletteLevel(), 1);
    user->setRouletteLevel(3);
    EXPECT_EQ(store().getInt("roulette_level"), 3);
    EXPECT_FALSE(user->alreadyBuyItem(4));
    user->setAlreadyBuyItem(4);
    EXPECT_TRUE(store().getBool("already_buy_item_4"));
    // This getter is the reverse of its saved mark: it is true until the prompt has been shown.
    EXPECT_TRUE(user->needShowPush());
    user->setAlreadyShowPusu();
    EXPECT_FALSE(user->needShowPush());
    // Returns the count after the increment, so the first reincarnation gives 1.
    EXPECT_EQ(user->incrementReincarnationCount(), 1);
    EXPECT_EQ(user->incrementReincarnationCount(), 2);
    user->setAlreadyShowBossAppearModal(6);
    EXPECT_TRUE(store().getBool("already_show_boss_appear_modal_6"));
    user->setIsStorySkip(true);
    EXPECT_TRUE(user->isStorySkip());
    user->setAlreadyLotGacha();
    user->setAlreadyLotRareGachaTicket();
    EXPECT_TRUE(user->alreadyLotGacha() && user->alreadyLotRareGachaTicket());
    // Returns the new state, not the old one: the movie is needed by default, so the first toggle
    // gives false.
    EXPECT_FALSE(user->toggleNeedPlayMovie_debug());
    EXPECT_FALSE(user->needPlayMovie_debug());
}

TEST_F(PlayerStateTest, SecretCodeIsMadeOnceAndNeverTraced) {
    auto* user = setupPlayer();
    // Drops the set-up's own flushes, so that the one left in the trace belongs to making the
    // code.
    pf::Trace::instance().clear();
    const std::string code = user->getSecretCode();
    // Saved, but shown masked in the trace.
    ASSERT_EQ(pf::Trace::instance().channel("kv.flush").size(), 1u);
    EXPECT_EQ(pf::Trace::instance().channel("kv.flush")[0].text, "vivane_secret_code=********");
    ASSERT_EQ(code.size(), 6u);
    // Six characters, each of them a digit; the code is kept as a string, so leading zeros count
    // towards its length.
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(user->getSecretCode(), code);
    EXPECT_EQ(store().getString("vivane_secret_code"), code);
    store().remove("vivane_secret_code");
    // Without its key a code is made again. The test checks its length and not that it differs
    // from the old one.
    EXPECT_EQ(user->getSecretCode().size(), 6u);
}

TEST_F(PlayerStateTest, ConstructionTimers) {
    auto* user = setupPlayer();
    // The remaining time is 0 when nothing is being built.
    EXPECT_EQ(user->getRestSecondComplateConstructionFarm(), 0);
    user->setConstructionFarm();
    EXPECT_EQ(user->getConstructionStatusFarm(), 1);
    EXPECT_EQ(user->getStartTimeConstructionFarm(), now());
    EXPECT_EQ(user->getRestSecondComplateConstructionFarm(), -1);  // no time has passed yet
    advance(600);
    EXPECT_EQ(user->getRestSecondComplateConstructionFarm(), 3000);  // 1 h farm row
    advance(3000);
    // The full 3600 s are over. The same -1 is also returned in the second a construction starts,
    // so the number alone doesn't tell the two apart.
    EXPECT_EQ(user->getRestSecondComplateConstructionFarm(), -1);
    // Two similar names do different work: this one marks the building as built, and
    // complateConstructionFarm() then clears status and start time. Neither raises the level,
    // which takes its own call.
    user->setComplateConstructionFarm();
    EXPECT_TRUE(user->isConstructionFarm());
    user->complateConstructionFarm();
    user->incrementFarmLevel();
    EXPECT_FALSE(user->isConstructionFarm());
    EXPECT_EQ(user->getStartTimeConstructionFarm(), 0);
    EXPECT_EQ(store().getInt("farm_level"), 2);

    listen({"did_change_fridge_level"});
    user->setConstructionFridge();
    advance(100);
    // The storehouse row says 0.5 h, so 1800 - 100 = 1700 s remain. The trainer's 2 h give 7200 -
    // 100 = 7100, counted from its own later start.
    EXPECT_EQ(user->getRestSecondComplateConstructionFridge(), 1700);
    user->setConstructionTrainer();
    advance(100);
    EXPECT_EQ(user->getRestSecondComplateConstructionTrainer(), 7100);
    user->incrementFridgeLevel();
    user->setTrainerLevel(2);
    EXPECT_EQ(events_, std::vector<std::string>{"did_change_fridge_level"});
    EXPECT_EQ(store().getInt("trainer_level"), 2);
}

TEST_F(PlayerStateTest, GodLevelFollowsLifeLevelsAndAlwaysAnnounces) {
    auto* user = setupPlayer();
    listen({"did_change_god_level"});
    // False means that the god level didn't rise, yet the event is sent all the same.
    EXPECT_FALSE(user->calcGodLevel());
    EXPECT_EQ(events_.size(), 1u);
    // Five level-ups reach god level 2 (coin cap 5000).
    user->setCharaLevel(11, 3);
    user->setCharaLevel(12, 3);
    // The lives rise from level 1, by 2, 2 and 1 levels. The fifth level-up comes with this call,
    // which therefore returns true.
    EXPECT_TRUE(user->setCharaLevel(13, 2));
    EXPECT_EQ(user->getGodLevel(), 2);
    EXPECT_EQ(store().getInt("god_level"), 2);
    EXPECT_EQ(user->getMaxCoin(), 5000);
    // One event from the direct calculation and one from each of the three level changes.
    EXPECT_EQ(events_.size(), 4u);
}

TEST_F(PlayerStateTest, DebugResetRemovesOnlyTheSaveFilesAndRunsTheFirstRunAgain) {
    auto* user = setupPlayer();
    user->addRouteTsumi(Tsumi::Greed);
    // Gives the play scene something saved as well, since the reset has to remove that file along
    // with the user's own lists.
    PlaySceneDataManager::getInstance()->setFieldCharaIds({{"0-0", pf::Value(11)}});
    user->setCoin(300, false);
    // This table lies in the same writable folder as the saves, so it shows that the reset doesn't
    // empty the whole folder.
    const std::string cached = writable("cld");

    user->resetData_debug();
    EXPECT_FALSE(user->isSetup());
    // Counts as a first install again although the store still holds the player's values.
    EXPECT_TRUE(user->isFirstInstall());
    EXPECT_FALSE(pf::Files::instance().exists(writable("vududa/imust")));
    EXPECT_FALSE(pf::Files::instance().exists(writable("ruiawa/sdic")));
    EXPECT_TRUE(pf::Files::instance().exists(cached));  // master data stays

    setupPlayer();
    // The first run has chosen lives again and written the same deck as on a fresh install.
    EXPECT_EQ(plistInts("vududa/ckde"), (std::vector<int>{22, 21, 11, 13, 12}));
    EXPECT_EQ(user->getHasCoin(), 300);  // the store is not touched
}

}  // namespace
