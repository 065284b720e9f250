// Paying in the garden: coins and apples short are covered by crystals after a question,
// diamonds never; a wait is shortened for crystals by its whole minutes left.
#include <string>
#include <vector>

#include "Garden/ShopModalLayer.h"
#include "GardenFixture.h"

namespace {

using garden_test::GardenTest;

// Each test starts with the garden running and no coins or apples. The callbacks handed to the
// garden only record what they were told, so a test can check both that the caller was informed
// and that it was not.
class PaymentTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        eden = enter(2);
        ASSERT_NE(eden, nullptr);
    }
    // Goes through the full price check. A paid price adds one entry to used, true when crystals
    // covered a part; a refused or cancelled one adds none.
    void pay(int coin, int apple, int diamond) {
        eden->useObject(
            coin, apple, diamond, [this](bool crystals) { used.push_back(crystals); }, [this]() { ++shopAsked; });
    }
    // Answers the last open question and steps 18 frames so that it can close. One answer may
    // bring up another question, which the next call then takes.
    void answer(bool ok) {
        ASSERT_FALSE(questions(eden).empty());
        SimpleConfirmModalLayer* q = questions(eden).back();
        if (ok)
            q->onPositive();
        else
            q->onNegative();
        seconds(0.3);
    }
    EdenScene* eden = nullptr;
    std::vector<bool> used;
    int shopAsked = 0;
};

// The rows fit 100 coins to a crystal, with fractions dropped: 300 costs 3, 150 costs 1. In the
// first row 15 apples add 1 more, making 2; the shares are truncated before they are added. A
// shortfall worth less than a crystal, such as 1 or 50 coins, still costs 1.
TEST_F(PaymentTest, AShortfallIsOfferedForCrystalsTruncatedShareByShare) {
    struct Case {
        int coinsShort, applesShort;
        int crystals;
        std::string question;
    };
    const std::vector<Case> cases = {
        {150, 15, 2, "ソウルが150とリンゴが15個\n足りません\n\n不足分に2クリスタルを使用して\nレベルアップしますか？"},
        {1, 0, 1, "ソウルが1\n足りません\n\n不足分に1クリスタルを使用して\nレベルアップしますか？"},
        {50, 0, 1, "ソウルが50\n足りません\n\n不足分に1クリスタルを使用して\nレベルアップしますか？"},
        {300, 0, 3, "ソウルが300\n足りません\n\n不足分に3クリスタルを使用して\nレベルアップしますか？"},
        {0, 15, 1, "リンゴが15個\n足りません\n\n不足分に1クリスタルを使用して\nレベルアップしますか？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // Balances are reset for each row because a paid row leaves coins and apples at 0: what
        // the player has is spent first, and crystals cover only the rest.
        user()->setCoin(100, false);
        user()->setApple(20);
        user()->setCrystal(10, false);
        used.clear();
        pay(100 + c.coinsShort, 20 + c.applesShort, 0);
        ASSERT_EQ(questions(eden).size(), 1u);
        EXPECT_EQ(questionText(questions(eden)[0]), c.question);
        EXPECT_TRUE(used.empty());
        answer(true);
        EXPECT_EQ(used, std::vector<bool>{true});
        EXPECT_EQ(user()->getHasCrystal(), 10 - c.crystals);
        EXPECT_EQ(user()->getHasCoin(), 0);
        EXPECT_EQ(user()->getHasApple(), 0);
    }
    // Cancel takes nothing.
    user()->setCoin(0, false);
    // The last row left 9 crystals and one entry in used, and both must still be so after the
    // refusal.
    pay(100, 0, 0);
    answer(false);
    EXPECT_EQ(user()->getHasCrystal(), 9);
    EXPECT_EQ(used.size(), 1u);
}

// Each row removes the cause that stopped the one before: 6 diamonds against 5 held, then coins
// over the cap, then 600 apples against a storehouse of 500. The player is short of coins and
// apples throughout, yet no question appears, since crystals do not cover a price above what can
// be held.
TEST_F(PaymentTest, DiamondsThenTheCoinCapThenTheStorehouseRefuseWithTheirErrorAndNoQuestion) {
    struct Case {
        int coin, apple, diamond;
        std::string error;
    };
    user()->setDiamond(5, false);
    const std::vector<Case> cases = {
        {2000000, 600, 6, "ダイヤが足りません"},
        {2000000, 600, 5, "ソウルの最大保持数が足りません\n神レベルを上げて大きくしましょう"},
        {10, 600, 5, "リンゴの最大貯蓄数が足りません\n食料庫のレベルを上げて貯蓄数を大きくしましょう"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        pay(c.coin, c.apple, c.diamond);
        // No frames run between rows, so a new error has to replace the old one at once;
        // errorShown returns the first it meets.
        EXPECT_EQ(errorShown(eden), c.error);
        EXPECT_TRUE(questions(eden).empty());
        EXPECT_EQ(user()->getHasDiamond(), 5);
    }
    EXPECT_TRUE(used.empty());
}

TEST_F(PaymentTest, EnoughPaysAtOnceInTheOrderDiamondsApplesCoinsThenTheCaller) {
    user()->setCoin(300, false);
    user()->setApple(40);
    user()->setDiamond(3, false);
    std::vector<std::string> order;
    for (const std::string& e : {UserDataNotification::DidChangeHasDiamond, UserDataNotification::DidChangeHasApple,
                                 UserDataNotification::DidChangeHasCoin})
        events().on(
            e, [&order, e]() { order.push_back(e); }, eden);
    eden->useObject(300, 40, 3, [&order](bool crystals) { order.push_back(crystals ? "paid+crystals" : "paid"); }, {});
    EXPECT_EQ(order, (std::vector<std::string>{"did_change_has_diamond", "did_change_has_apple", "did_change_has_coin",
                                               "paid"}));
    EXPECT_TRUE(questions(eden).empty());
    EXPECT_EQ(user()->getHasCoin(), 0);
    EXPECT_EQ(user()->getHasDiamond(), 0);
    // A price of nothing passes even with empty balances, and the caller is told no crystals were
    // used.
    pay(0, 0, 0);
    EXPECT_EQ(used, std::vector<bool>{false});
}

TEST_F(PaymentTest, TooFewCrystalsAfterYesOffersTheShopWhichOpensAfterTheCallersStep) {
    user()->setCrystal(1, false);
    // 500 coins short costs 5 crystals against the 1 held. The lack shows only after the yes, and
    // the single crystal is kept.
    pay(500, 0, 0);
    answer(true);
    ASSERT_EQ(questions(eden).size(), 1u);
    EXPECT_EQ(questionText(questions(eden)[0]), "クリスタルが足りません\n購入しますか？");
    EXPECT_EQ(user()->getHasCrystal(), 1);
    answer(true);
    EXPECT_EQ(shopAsked, 1);
    EXPECT_EQ(eden->getStatus(), EdenScene::kStatusShop);
    EXPECT_NE(dynamic_cast<ShopModalLayer*>(eden->getModalContainer()->childByTag(2)), nullptr);
    // Going to the shop drops the purchase; the caller is never told it was paid.
    EXPECT_TRUE(used.empty());
}

// Subtracting -50 would raise 100 coins to 150, so a negative amount is refused in any of the
// three currencies, with one logged error per call and no callback.
TEST_F(PaymentTest, ANegativePriceFromABrokenRowPaysAndGrantsNothing) {
    user()->setCoin(100, false);
    user()->setApple(10);
    pay(-50, 0, 0);
    pay(0, -5, 0);
    pay(0, 0, -1);
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(questions(eden).empty());
    EXPECT_EQ(user()->getHasCoin(), 100);
    EXPECT_EQ(user()->getHasApple(), 10);
    EXPECT_EQ(pf::Trace::instance().channel("log.error").size(), 3u);
}

TEST_F(PaymentTest, ShorteningCostsHalfACrystalPerWholeMinuteLeftAndAtLeastOne) {
    struct Case {
        int rest;
        int crystals;
    };
    // Whole minutes halved, fractions dropped: 239 s is 3 minutes and costs 1, 240 s is 4 and
    // costs 2, 630 s is 10 and costs 5. 59 s gives 0 and is raised to 1.
    const std::vector<Case> cases = {{59, 1}, {239, 1}, {240, 2}, {630, 5}, {7200, 60}};
    user()->setCrystal(100, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        std::vector<bool> done;
        eden->shortenTime(now() - (7200 - c.rest), 7200.f, [&done](bool over) { done.push_back(over); }, {});
        ASSERT_EQ(questions(eden).size(), 1u);
        EXPECT_EQ(questionText(questions(eden)[0]),
                  std::to_string(c.crystals) + "クリスタルを使用して\n時間を短縮しますか？");
        const int before = user()->getHasCrystal();
        answer(true);
        // False means the wait was cut short by crystals; true is kept for one that ended by
        // itself.
        EXPECT_EQ(done, std::vector<bool>{false});
        EXPECT_EQ(user()->getHasCrystal(), before - c.crystals);
    }
    std::vector<bool> done;
    eden->shortenTime(now() - 3000, 3600.f, [&done](bool over) { done.push_back(over); }, {});
    answer(false);
    EXPECT_TRUE(done.empty());
    // The rows took 1 + 1 + 2 + 5 + 60 = 69, and the cancelled question added nothing.
    EXPECT_EQ(user()->getHasCrystal(), 100 - 69);
}

TEST_F(PaymentTest, AWaitAlreadyOverTakesNoCrystalsAndTellsTheCaller) {
    user()->setCrystal(10, false);
    std::vector<bool> done;
    auto onDone = [&done](bool over) { done.push_back(over); };
    // Over at the tap: no question.
    eden->shortenTime(now() - 3600, 3600.f, onDone, {});
    EXPECT_TRUE(questions(eden).empty());
    EXPECT_EQ(done, std::vector<bool>{true});
    // One second left at the tap, OK pressed a second later.
    done.clear();
    eden->shortenTime(now() - 3599, 3600.f, onDone, {});
    ASSERT_EQ(questions(eden).size(), 1u);
    EXPECT_EQ(questionText(questions(eden)[0]), "1クリスタルを使用して\n時間を短縮しますか？");
    // The wait ends while the question is open. The time left is checked again at the answer, so
    // the crystal offered is not taken.
    advanceClock(1.0);
    answer(true);
    EXPECT_EQ(done, std::vector<bool>{true});
    EXPECT_EQ(user()->getHasCrystal(), 10);
}

}  // namespace
