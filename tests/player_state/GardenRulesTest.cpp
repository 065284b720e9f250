// The garden's rules without a screen: paying with the crystal top-up, shortening a wait,
// the level-up machines and the facilities' constructions, each change saved in one commit.
#include <string>
#include <vector>

#include "Core/ConstError.h"
#include "Manager/FacilityRule.h"
#include "Manager/GardenPayment.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/MachineRule.h"
#include "player_state/PlayerStateFixture.h"
#include "testing/Hooks.h"

using namespace player_test;
using ConstEnum::CharaGrade;
using GardenPayment::Paid;
using GardenPayment::Price;
using GardenPayment::Refusal;

namespace {

// The rules are called as a screen would call them, on tables small enough to check by hand. Tests
// set the holdings with hold(), act through GardenPayment, MachineRule or FacilityRule, and read
// the result back from the managers, often after a restart so that the saved state is what counts.
class GardenRulesTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // God level 2 opens the machines to level 4 and the storehouse to level 3; the
        // rise from life level 2 opens skill level 2.
        writeTable("dog", godLevelRow(1, 1000, 5) + "," +
                              "{\"level\":2,\"max_coin\":5000,\"trainer_level\":3,\"fridge_level\":3,\"farm_level\":3,"
                              "\"levelup_chara_level\":0,\"require_levelup_chara_level\":10,"
                              "\"open_trainer_level\":4,\"open_fridge_level\":3}");
        writeTable("cld", lifeLevelRow(1, 1.25, 1, 1.0, 10) + "," +
                              "{\"level\":2,\"weight\":1.5,\"levelup_weight\":2.0,\"skill_level\":1,"
                              "\"open_skill_level\":2,\"require_levelup_apple\":20,\"require_levelup_diamond\":3,"
                              "\"require_levelup_time\":2.0}," +
                              lifeLevelRow(3, 2.0, 2, 3.0, 10) + "," + lifeLevelRow(4, 2.5, 2, 4.0, 0));
        // One row per machine slot: the first is free, the second costs 30 crystals, and the third
        // has no row and so cannot be bought.
        writeTable("dtt", "{\"price\":0},{\"price\":30}");
        // The base set-up may already have read the old tables; without this, cached documents
        // could answer in place of the rows just written.
        BaseLoadDataManager::clearDocumentCache();
        store().setBool("already_initialize", true);
        user_ = setupPlayer();
        for (int id : {11, 12, 13}) user_->addHasCharaId(id, CharaGrade::Star1);
    }

    // Sets all four holdings outright, so that nothing carries over from the case before.
    void hold(int coin, int apple, int diamond, int crystal) {
        user_->setCoin(coin, false);
        user_->setApple(apple);
        user_->setDiamond(diamond, false);
        user_->setCrystal(crystal, false);
    }

    // A commit that fails, then a restart: what the action saved shows whether it was one
    // transaction (nothing of it survives) or several (the later parts survive).
    template <class Action>
    void failTheCommitOf(Action action) {
        // Armed right before the action, so the commit that fails is the action's own and not one
        // from the preparation.
        pf::testing::failNextStoreFlush();
        action();
        // The values in memory still show the action as done; reading the store again shows what
        // was really kept.
        restart();
    }

    UserDataManager* user_ = nullptr;
};

// Missing coins and apples are turned into crystals, and any shortfall costs at least 1: 1 missing
// coin costs 1, 300 cost 3, and 150 with 15 apples cost 2. A broken price is refused first. A
// refused quote reports no shortfall, even where coins are short as well.
TEST_F(GardenRulesTest, AQuoteRefusesOrCountsTheCrystalsForTheShortfall) {
    struct Case {
        const char* what;
        int coins, apples, diamonds;  // held
        Price price;
        Refusal refusal;
        int coinsShort, applesShort, crystals;
        std::string question;
    };
    // Coin cap 1000 at god level 1, storehouse 500.
    const std::vector<Case> cases = {
        {"nothing to pay", 0, 0, 0, {0, 0, 0}, Refusal::None, 0, 0, 0, ""},
        {"exactly enough", 100, 20, 3, {100, 20, 3}, Refusal::None, 0, 0, 0, ""},
        {"one coin short",
         99,
         0,
         0,
         {100, 0, 0},
         Refusal::None,
         1,
         0,
         1,
         "ソウルが1\n足りません\n\n不足分に1クリスタルを使用して\nレベルアップしますか？"},
        {"the coin share truncates before the apple share is added",
         100,
         20,
         0,
         {250, 35, 0},
         Refusal::None,
         150,
         15,
         2,
         "ソウルが150とリンゴが15個\n足りません\n\n不足分に2クリスタルを使用して\nレベルアップしますか？"},
        {"300 coins short",
         0,
         0,
         0,
         {300, 0, 0},
         Refusal::None,
         300,
         0,
         3,
         "ソウルが300\n足りません\n\n不足分に3クリスタルを使用して\nレベルアップしますか？"},
        {"apples alone",
         500,
         5,
         0,
         {10, 20, 0},
         Refusal::None,
         0,
         15,
         1,
         "リンゴが15個\n足りません\n\n不足分に1クリスタルを使用して\nレベルアップしますか？"},
        {"diamonds are never topped up", 0, 0, 2, {10, 10, 3}, Refusal::Diamonds, 0, 0, 0, ""},
        {"the coin cap wins over the storehouse", 0, 0, 0, {1001, 501, 0}, Refusal::CoinCap, 0, 0, 0, ""},
        {"the storehouse", 10, 0, 0, {10, 501, 0}, Refusal::Storehouse, 0, 0, 0, ""},
        {"a broken row", 100, 100, 100, {-1, 0, 0}, Refusal::BrokenPrice, 0, 0, 0, ""},
        {"a broken row even when short", 0, 0, 0, {10, 0, -1}, Refusal::BrokenPrice, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player holds no crystals in any case: a quote says how many are needed and leaves it
        // to pay() to see whether they are there.
        hold(c.coins, c.apples, c.diamonds, 0);
        const GardenPayment::Quote q = GardenPayment::quote(c.price);
        EXPECT_EQ(q.refusal, c.refusal);
        EXPECT_EQ(q.coinsShort, c.coinsShort);
        EXPECT_EQ(q.applesShort, c.applesShort);
        EXPECT_EQ(q.crystals, c.crystals);
        // Zero crystals alone does not mean the price can be paid, because a refused quote has
        // zero as well.
        EXPECT_EQ(q.paysAtOnce(), c.refusal == Refusal::None && c.crystals == 0);
        // A question exists just for the rows with a shortfall, and it names only what is short.
        if (!c.question.empty()) {
            EXPECT_EQ(GardenPayment::topUpQuestion(q), c.question);
        }
    }
    EXPECT_EQ(GardenPayment::refusalText(Refusal::Diamonds), ConstError::NOT_ENOUGH_DIAMOND);
    EXPECT_EQ(GardenPayment::refusalText(Refusal::CoinCap), ConstError::NOT_ENOUGH_COIN_BECOUSE_GOD_LEVEL);
    EXPECT_EQ(GardenPayment::refusalText(Refusal::Storehouse), ConstError::NOT_ENOUGH_APPLE_BECOUSE_FRIDGE_LEVEL);
}

// pay() checks the price against the holdings again and does not rely on the earlier quote. The
// top-up stands in for what is missing: with 100 coins, a price of 250 and 2 crystals, the coins
// end at 0, not below, and 5 crystals become 3. If it refuses, no holding changes.
TEST_F(GardenRulesTest, PayingTakesTheTopUpAndThePriceWithWhatItBuysOrNothing) {
    struct Case {
        const char* what;
        int coins, apples, diamonds, crystals;  // held
        Price price;
        int topUp;
        Paid paid;
        int coinsAfter, applesAfter, diamondsAfter, crystalsAfter;
    };
    const std::vector<Case> cases = {
        {"from the holdings", 300, 40, 3, 5, {300, 40, 3}, 0, Paid::Done, 0, 0, 0, 5},
        {"short coins end at 0", 100, 40, 0, 5, {250, 10, 0}, 2, Paid::Done, 0, 30, 0, 3},
        {"too few crystals", 100, 0, 0, 1, {250, 0, 0}, 2, Paid::CrystalsShort, 100, 0, 0, 1},
        {"diamonds spent since the quote", 0, 0, 2, 9, {0, 0, 3}, 0, Paid::Refused, 0, 0, 2, 9},
        {"a broken price", 50, 0, 0, 9, {-5, 0, 0}, 0, Paid::Refused, 50, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(c.coins, c.apples, c.diamonds, c.crystals);
        int bought = 0;
        EXPECT_EQ(GardenPayment::pay(c.price, c.topUp, [&bought] { ++bought; }), c.paid);
        // The callback runs once on Done and not at all otherwise, so it can hand over the goods
        // without checking again.
        EXPECT_EQ(bought, c.paid == Paid::Done ? 1 : 0);
        EXPECT_EQ(user_->getHasCoin(), c.coinsAfter);
        EXPECT_EQ(user_->getHasApple(), c.applesAfter);
        EXPECT_EQ(user_->getHasDiamond(), c.diamondsAfter);
        EXPECT_EQ(user_->getHasCrystal(), c.crystalsAfter);
    }
    // Crystals, diamonds, apples, coins, then what was bought.
    hold(100, 40, 3, 5);
    listen({"did_change_has_crystal", "did_change_has_diamond", "did_change_has_apple", "did_change_has_coin"});
    // All four holdings change in this payment, so the whole order shows. The callback comes last
    // and therefore sees the holdings as they are after paying.
    GardenPayment::pay({250, 40, 3}, 2, [this] { events_.push_back("bought"); });
    EXPECT_EQ(events_, (std::vector<std::string>{"did_change_has_crystal", "did_change_has_diamond",
                                                 "did_change_has_apple", "did_change_has_coin", "bought"}));
}

TEST_F(GardenRulesTest, APaymentAndWhatItBuysAreOneCommit) {
    // A slot starts out locked; emptying it is what lets a life be put in.
    LevelUpDataManager::empty(0);
    // The price at life level 1 is 10 apples, so 5 are missing and the payment needs 1 crystal.
    hold(0, 5, 0, 10);
    auto payAndStart = [] {
        GardenPayment::pay(MachineRule::price(1), 1, [] { EXPECT_TRUE(MachineRule::start(0, 11)); });
    };
    // Counted after the preparation, whose own saves would otherwise be added. Starting the
    // machine inside the callback must join the payment's commit and not make a second one.
    const int flushes = pf::testing::storeFlushCount();
    payAndStart();
    EXPECT_EQ(pf::testing::storeFlushCount(), flushes + 1);
    restart();
    EXPECT_EQ(user_->getHasCrystal(), 9);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Working);

    // The same with a commit that fails: neither the crystals nor the machine survive.
    LevelUpDataManager::empty(1);
    hold(0, 5, 0, 10);
    failTheCommitOf([] { GardenPayment::pay(MachineRule::price(1), 1, [] { MachineRule::start(1, 12); }); });
    // 10 and not the 9 left by the first half: hold() was saved before the failure, and just the
    // payment was lost.
    EXPECT_EQ(user_->getHasCrystal(), 10);
    EXPECT_EQ(user_->getHasApple(), 5);
    EXPECT_EQ(LevelUpDataManager::getStatus(1), LevelUpDataConst::Empty);
    // The life's own flag is saved apart from the machine's status, so both have to be gone for
    // the two to agree.
    EXPECT_FALSE(user_->getCharaData(12).doingLevelUp);
}

TEST_F(GardenRulesTest, ShorteningCostsHalfACrystalAWholeMinuteAndAtLeastOne) {
    struct Case {
        int rest;
        int crystals;
    };
    // Seconds that do not fill a minute are dropped, then half a crystal is charged per minute and
    // the half left over is dropped too: 239 is 3 minutes, 1.5, so 1; 360 is 6 minutes, so 3. A
    // rest of 0 still costs 1.
    for (const Case& c :
         std::vector<Case>{{0, 1}, {59, 1}, {239, 1}, {240, 2}, {359, 2}, {360, 3}, {630, 5}, {7200, 60}}) {
        SCOPED_TRACE(c.rest);
        EXPECT_EQ(GardenPayment::shorteningCrystals(c.rest), c.crystals);
    }
    EXPECT_EQ(GardenPayment::shorteningQuestion(5), "5クリスタルを使用して\n時間を短縮しますか？");
    // Measured from the saved start; a start after now (the clock turned back) leaves the whole wait.
    EXPECT_EQ(GardenPayment::restSeconds(now() - 1000, 3600.f), 2600);
    EXPECT_EQ(GardenPayment::restSeconds(now() + 5000, 3600.f), 3600);
    // A wait that is over leaves 0, not -400.
    EXPECT_EQ(GardenPayment::restSeconds(now() - 4000, 3600.f), 0);

    hold(0, 0, 0, 2);
    int ended = 0;
    // Too few crystals means that none are taken and the callback does not run, so the wait goes
    // on.
    EXPECT_EQ(GardenPayment::payShortening(3, [&ended] { ++ended; }), Paid::CrystalsShort);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(user_->getHasCrystal(), 2);
    EXPECT_EQ(GardenPayment::payShortening(2, [&ended] { ++ended; }), Paid::Done);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(user_->getHasCrystal(), 0);
}

TEST_F(GardenRulesTest, ALifeGoesIntoAnEmptyMachineOnlyOnce) {
    // Slots 1 and 2 are opened and slot 0 stays locked for the cases below.
    LevelUpDataManager::empty(1);
    LevelUpDataManager::empty(2);
    struct Case {
        const char* what;
        int slot, charaId;
        bool canPutIn;
    };
    const std::vector<Case> before = {
        {"an empty machine, an owned life", 1, 11, true},
        {"a locked machine", 0, 11, false},
        {"a life not owned", 1, 23, false},
        {"a life the table lacks", 1, 99, false},
    };
    // canPutIn() wants an empty machine and an owned life; it changes nothing, so the cases can
    // share slot 1.
    for (const Case& c : before) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MachineRule::canPutIn(c.slot, c.charaId), c.canPutIn);
    }
    // start() makes the same check itself, and a refusal leaves the machine's status as it was.
    EXPECT_FALSE(MachineRule::start(0, 11));
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Lock);

    ASSERT_TRUE(MachineRule::start(1, 11));
    EXPECT_EQ(LevelUpDataManager::getStatus(1), LevelUpDataConst::Working);
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(1), 11);
    EXPECT_TRUE(user_->getCharaData(11).doingLevelUp);
    EXPECT_EQ(user_->getCharaData(11).startTimeLevelUp, now());
    // The machine is taken, and the life is busy in another.
    EXPECT_FALSE(MachineRule::start(1, 12));
    EXPECT_FALSE(MachineRule::start(2, 11));
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(1), 11);
    EXPECT_EQ(LevelUpDataManager::getStatus(2), LevelUpDataConst::Empty);

    // The wait to shorten: the row of the life's level, an hour at level 1.
    const MachineRule::Wait w = MachineRule::wait(1);
    EXPECT_EQ(w.charaId, 11);
    EXPECT_EQ(w.start, now());
    EXPECT_FLOAT_EQ(w.duration, 3600.f);
    // A charaId of -1 is how wait() says that the machine has nothing to wait for.
    EXPECT_EQ(MachineRule::wait(2).charaId, -1);

    // A shortened wait ends at once; only a working machine has one.
    EXPECT_FALSE(MachineRule::endWait(2));
    EXPECT_EQ(LevelUpDataManager::getStatus(2), LevelUpDataConst::Empty);
    // Ending the wait moves the machine to Done without raising the level; that is left to
    // finish().
    EXPECT_TRUE(MachineRule::endWait(1));
    EXPECT_EQ(LevelUpDataManager::getStatus(1), LevelUpDataConst::Done);
    EXPECT_EQ(MachineRule::finishable(1), MachineRule::Finishable::Yes);
}

TEST_F(GardenRulesTest, ThePriceAndTheTrainerCapFollowTheLifesLevel) {
    struct Case {
        int level;
        Price price;
        bool belowCap;  // the machines accept up to level 10 at trainer level 1
    };
    // Prices come from the row of the level the life has now. Level 10 has no row in this table
    // and its price is all zeros, so the price alone does not stop a rise; the trainer cap does,
    // since a life already at 10 is not below it.
    for (const Case& c : std::vector<Case>{{1, {0, 10, 0}, true}, {2, {0, 20, 3}, true}, {10, {0, 0, 0}, false}}) {
        SCOPED_TRACE(c.level);
        user_->setCharaLevel(11, c.level);
        const Price p = MachineRule::price(user_->getCharaData(11).charaLevel);
        EXPECT_EQ(p.coin, c.price.coin);
        EXPECT_EQ(p.apple, c.price.apple);
        EXPECT_EQ(p.diamond, c.price.diamond);
        EXPECT_EQ(MachineRule::belowTrainerCap(11), c.belowCap);
    }
}

// A finish raises the life's level, empties the machine, works out the god level again and returns
// the messages to show. Those about a new god level come before the life's own, and a newly opened
// skill level comes after it.
TEST_F(GardenRulesTest, AFinishRaisesTheLevelEmptiesTheMachineAndSaysWhatItOpened) {
    struct Case {
        const char* what;
        int levelBefore;
        int otherLevelUps;  // of the other lives: 4 more make the god level 2
        bool godChanged;
        std::vector<std::string> messages;
    };
    // The percentages come from the row of the level before the rise: at level 2 its weight 1.5
    // and levelup_weight 2.0 give 150% and 200%. That same row opens skill level 2, which is why
    // the second case has one more message.
    const std::vector<Case> cases = {
        {"a plain rise",
         1,
         0,
         false,
         {"「life11」の\n生命レベルがアップしました！\n\n攻撃倍率 125% ➡︎ 100%"}},
        {"a rise that opens a skill level",
         2,
         0,
         false,
         {"「life11」の\n生命レベルがアップしました！\n\n攻撃倍率 150% ➡︎ 200%",
          "「life11」の\nスキルレベルが\n\n2\n\nになりました！"}},
        {"a rise to god level 2",
         1,
         4,
         true,
         {"最大所持ソウルが\n\n5,000\n\nになりました！",
          "覚醒マシーンレベルを\n\n4\n\nまで上げられるようになりました！",
          "食料庫レベルを\n\n3\n\nまで上げられるようになりました！",
          "「life11」の\n生命レベルがアップしました！\n\n攻撃倍率 125% ➡︎ 100%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends any wait and puts all three lives back to level 1, because the case before has
        // raised them.
        for (int id : {11, 12, 13}) {
            user_->complateCharaLevelUp(id);
            user_->setCharaLevel(id, 1);
        }
        user_->setCharaLevel(11, c.levelBefore);
        // God level 2 takes 5 rises in all. In the last case life 12 stands at level 5 and gives
        // 4, so the rise of 11 from 1 to 2 is the fifth.
        user_->setCharaLevel(12, 1 + c.otherLevelUps);
        user_->calcGodLevel();
        // Guards the start of the case: were the god level already 2, the finish would have no
        // change to report.
        ASSERT_EQ(user_->getGodLevel(), 1);
        LevelUpDataManager::empty(0);
        ASSERT_TRUE(MachineRule::start(0, 11));
        // Read before the finish, since the message shows the attack on both sides of the rise.
        const int attackBefore = user_->getCharaData(11).attack;

        // Called while the machine is still Working: finish() does not wait for the status Done.
        const MachineRule::Finish f = MachineRule::finish(0);
        ASSERT_TRUE(f.done);
        EXPECT_EQ(f.charaId, 11);
        EXPECT_EQ(f.lifeLevel, c.levelBefore + 1);
        EXPECT_EQ(f.godChanged, c.godChanged);
        EXPECT_EQ(f.godBefore, 1);
        EXPECT_EQ(f.godAfter, c.godChanged ? 2 : 1);
        const CharaData after = user_->getCharaData(11);
        EXPECT_EQ(after.charaLevel, c.levelBefore + 1);
        EXPECT_FALSE(after.doingLevelUp);
        EXPECT_EQ(after.startTimeLevelUp, 0);
        EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Empty);
        EXPECT_EQ(LevelUpDataManager::getLevelUpChara(0), -1);
        // The life's message ends with its attack before and after.
        ASSERT_EQ(f.messages.size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i) {
            std::string expected = c.messages[i];
            // The attack line is added here because its numbers depend on the life's table row;
            // the god level and skill messages have no such line.
            if (expected.find("生命レベルがアップ") != std::string::npos)
                expected += "\n攻撃力 " + std::to_string(attackBefore) + " ➡︎ " + std::to_string(after.attack);
            EXPECT_EQ(f.messages[i], expected) << i;
        }
        EXPECT_GT(after.attack, attackBefore);
        // Acts once.
        EXPECT_FALSE(MachineRule::finish(0).done);
        EXPECT_EQ(user_->getCharaData(11).charaLevel, c.levelBefore + 1);
    }
}

// finishable() is more than a question: when the machine holds a life that is not owned, it
// empties the machine and answers Emptied, so the slot can be used again. The other cases leave
// the status alone.
TEST_F(GardenRulesTest, OnlyAWorkingOrDoneMachineWithAnOwnedLifeIsFinished) {
    struct Case {
        const char* what;
        LevelUpDataConst::Status status;
        int charaId;
        MachineRule::Finishable finishable;
        LevelUpDataConst::Status statusAfter;
    };
    const std::vector<Case> cases = {
        {"working", LevelUpDataConst::Working, 12, MachineRule::Finishable::Yes, LevelUpDataConst::Working},
        {"done", LevelUpDataConst::Done, 12, MachineRule::Finishable::Yes, LevelUpDataConst::Done},
        {"empty", LevelUpDataConst::Empty, -1, MachineRule::Finishable::No, LevelUpDataConst::Empty},
        {"locked", LevelUpDataConst::Lock, -1, MachineRule::Finishable::No, LevelUpDataConst::Lock},
        {"holding a life not owned", LevelUpDataConst::Done, 23, MachineRule::Finishable::Emptied,
         LevelUpDataConst::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelUpDataManager::setLevelUpChara(2, c.charaId);
        LevelUpDataManager::setStatus(2, c.status);
        EXPECT_EQ(MachineRule::finishable(2), c.finishable);
        EXPECT_EQ(LevelUpDataManager::getStatus(2), c.statusAfter);
        if (c.finishable != MachineRule::Finishable::Yes) {
            // The machine whose life was not owned is empty by now, so finish() has nothing to
            // raise either.
            EXPECT_FALSE(MachineRule::finish(2).done);
            EXPECT_EQ(user_->getCharaData(12).charaLevel, 1);
        }
    }
    // A finish whose one commit fails leaves the life waiting in its machine after a restart.
    LevelUpDataManager::empty(1);
    // Started before the failure is armed, so the machine's work is already saved when the finish
    // is lost.
    ASSERT_TRUE(MachineRule::start(1, 13));
    // Within the running game the finish reports success; the loss shows after the restart.
    failTheCommitOf([] { EXPECT_TRUE(MachineRule::finish(1).done); });
    // Level, waiting flag, status and the machine's life all have to come back together, or the
    // life could be raised without leaving its machine, or leave it without being raised.
    EXPECT_EQ(user_->getCharaData(13).charaLevel, 1);
    EXPECT_TRUE(user_->getCharaData(13).doingLevelUp);
    EXPECT_EQ(LevelUpDataManager::getStatus(1), LevelUpDataConst::Working);
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(1), 13);
}

TEST_F(GardenRulesTest, ALockedSlotIsBoughtOnceForItsPrice) {
    struct Case {
        const char* what;
        int slot;
        int crystals;
        MachineRule::Bought bought;
        int crystalsAfter;
        int statusAfter;
    };
    // Slot 0 costs nothing, slot 1 costs 30, slot 2 has no price row.
    const std::vector<Case> cases = {
        {"no price row", 2, 100, MachineRule::Bought::NotForSale, 100, LevelUpDataConst::Lock},
        {"one crystal short", 1, 29, MachineRule::Bought::CrystalsShort, 29, LevelUpDataConst::Lock},
        {"exactly the price", 1, 30, MachineRule::Bought::Done, 0, LevelUpDataConst::Empty},
        {"bought already", 1, 30, MachineRule::Bought::NotLocked, 30, LevelUpDataConst::Empty},
        {"a free slot", 0, 0, MachineRule::Bought::Done, 0, LevelUpDataConst::Empty},
    };
    EXPECT_EQ(MachineRule::slotPrice(1), 30);
    // -1 means that the slot has no price, which keeps it apart from slot 0, whose price really is
    // 0.
    EXPECT_EQ(MachineRule::slotPrice(2), -1);
    // The order matters: slot 1 is first refused for one missing crystal, then bought, then found
    // open. The slots are not locked again between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled up again for each case, so a slot already open is refused for being open and not
        // for want of crystals.
        user_->setCrystal(c.crystals, false);
        EXPECT_EQ(MachineRule::buySlot(c.slot), c.bought);
        EXPECT_EQ(user_->getHasCrystal(), c.crystalsAfter);
        EXPECT_EQ(LevelUpDataManager::getStatus(c.slot), c.statusAfter);
    }
}

// The three facilities follow the same steps: start() records the time and marks the building,
// complete() raises the level and takes the mark away. Each call answers false and changes nothing
// when the facility is not in the right state for it.
TEST_F(GardenRulesTest, AFacilityStartsOnceAndItsCompletionRaisesTheLevelInOneCommit) {
    using Type = FacilityRule::Type;
    struct Case {
        Type type;
        Price price;
        float time;
    };
    // Farm 100 coins in an hour, storehouse 100 coins and 10 apples in half an hour,
    // machines 100 coins and 10 apples in two hours.
    const std::vector<Case> cases = {
        {Type::Farm, {100, 0, 0}, 3600.f}, {Type::Fridge, {100, 10, 0}, 1800.f}, {Type::Trainer, {100, 10, 0}, 7200.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const FacilityRule::Upgrade u = FacilityRule::upgrade(c.type);
        EXPECT_EQ(u.price.coin, c.price.coin);
        EXPECT_EQ(u.price.apple, c.price.apple);
        EXPECT_EQ(u.price.diamond, 0);
        EXPECT_FLOAT_EQ(u.time, c.time);

        // With nothing being built, there is no construction to complete and the level stays at 1.
        EXPECT_FALSE(FacilityRule::complete(c.type));
        EXPECT_EQ(FacilityRule::level(c.type), 1);
        ASSERT_TRUE(FacilityRule::start(c.type));
        EXPECT_EQ(FacilityRule::construction(c.type), FacilityRule::Building);
        EXPECT_EQ(FacilityRule::startTime(c.type), now());
        // Moves the clock so that a second start() would show if it set the start time again; the
        // old time, 10 seconds back, must stand.
        advance(10);
        EXPECT_FALSE(FacilityRule::start(c.type));
        EXPECT_EQ(FacilityRule::startTime(c.type), now() - 10);

        // The level and the end of the building share one commit. Were they saved apart, the
        // restart could show level 2 still under construction, or the construction gone at level
        // 1.
        failTheCommitOf([&c] { EXPECT_TRUE(FacilityRule::complete(c.type)); });
        EXPECT_EQ(FacilityRule::level(c.type), 1);
        EXPECT_EQ(FacilityRule::construction(c.type), FacilityRule::Building);

        // Works again after the lost commit, because the building is still marked. It succeeds 10
        // seconds into a wait of at least half an hour: complete() looks at the mark and not at
        // the time.
        EXPECT_TRUE(FacilityRule::complete(c.type));
        restart();
        EXPECT_EQ(FacilityRule::level(c.type), 2);
        EXPECT_EQ(FacilityRule::construction(c.type), FacilityRule::None);
        // The mark is gone, so a repeated call raises nothing and the level stays at 2.
        EXPECT_FALSE(FacilityRule::complete(c.type));
        EXPECT_EQ(FacilityRule::level(c.type), 2);
    }
}

}  // namespace
