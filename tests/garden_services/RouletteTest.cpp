// The roulette: the draw from the rates, where the wheel stops, the states from the pop-in
// to the result, the payout and its messages, the rows a level falls back to, a video report
// that arrives after the dialog left, and a clock turned back.
#include <string>
#include <vector>

#include "Core/UtilDate.h"
#include "Framework/SimpleModalLayer.h"
#include "Garden/RouletteInfoModalLayer.h"
#include "Garden/SpinModalLayer.h"
#include "GardenServicesFixture.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "base/RefCounted.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "time/Random.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using gardenservices::GardenServicesTest;

// Builds rows that differ only in their rate, so a draw made from them can depend on nothing but
// the rates and their order.
std::vector<RouletteTableData> rowsOf(const std::vector<float>& rates) {
    std::vector<RouletteTableData> rows;
    for (float r : rates) rows.emplace_back(ConstEnum::BounusItemType::Coin, 1, 100, r, 0);
    return rows;
}

// A row takes p from its lower bound up to just before the next one: with 10, 20, 30, 40 the
// bounds are 10, 30 and 60, so 9 is row 0 and 10 is row 1. p can be 100, which lies past every
// bound below the total, and the last row takes it.
TEST(RouletteDrawTest, PFallsIntoTheTruncatedRunningSumsAndTheLastRowTakesTheRest) {
    struct Case {
        std::vector<float> rates;
        int p;
        int row;
    };
    // A rate with a fraction shows the truncation. Exact sums would put the end of the seventh row
    // at 87.5 and 85 in row 6. Cut after each step, the sum is 7 × 12 = 84, so 85 already belongs
    // to row 7.
    const std::vector<float> eighths(8, 12.5f);
    const std::vector<Case> cases = {
        {{10, 20, 30, 40}, 0, 0},
        {{10, 20, 30, 40}, 9, 0},
        {{10, 20, 30, 40}, 10, 1},
        {{10, 20, 30, 40}, 29, 1},
        {{10, 20, 30, 40}, 30, 2},
        {{10, 20, 30, 40}, 59, 2},
        {{10, 20, 30, 40}, 60, 3},
        {{10, 20, 30, 40}, 100, 3},
        // sums 0, 12, 24, ... : row 0 takes 0-12, row 1 13-24 (12 is still row 0).
        {eighths, 12, 0},
        {eighths, 13, 1},
        {eighths, 24, 1},
        {eighths, 84, 6},
        {eighths, 85, 7},
        {eighths, 100, 7},
        {{50, 50}, 49, 0},
        {{50, 50}, 50, 1},
        {{50, 50}, 100, 1},
        {{100}, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SpinModalLayer::chooseRow(rowsOf(c.rates), c.p), c.row) << c.p;
}

// The angle is 360 − 45 × chosen, with the jitter added when coin is 1 and subtracted when it is
// 0. Slot 2 gives 270, and 277 with +7; slot 7 gives 45 − 20 = 25. A sum above 360 wraps, so 380
// becomes 20, while exactly 360 stays 360.
TEST(RouletteDrawTest, TheWheelStopsOnTheChosenSlotWithinTheJitter) {
    struct Case {
        int chosen, coin, jitter;
        float angle;
    };
    const std::vector<Case> cases = {
        {0, 1, 20, 20.f}, {0, 0, 20, 340.f}, {0, 0, 0, 360.f}, {2, 0, 0, 270.f}, {2, 1, 7, 277.f}, {7, 0, 20, 25.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SpinModalLayer::stopAngle(c.chosen, c.coin, c.jitter), c.angle) << c.chosen << " " << c.coin;
}

// Tests drive the dialog as a player would: open(), the video through watch(), then start and stop
// through spinToTheEnd(). The states must come in their declared order, because the waits compare
// them with "<". What the dialog reports back lands in the three counters below.
class RouletteTest : public GardenServicesTest {
protected:
    void SetUp() override {
        GardenServicesTest::SetUp();
        // The table has to be in place before a dialog is created, since create() already picks
        // the rows for the player's level and returns null when it finds none.
        installServerTable("roulette_table_data.json", "dtr");
    }

    SpinModalLayer* open(bool firstVisit = false) {
        // Marks the first visit as past, so the information doesn't open by itself over the wheel.
        // Only the first-visit test leaves this out.
        if (!firstVisit) EdenSceneDataManager::getInstance()->setIsFirstTimeRoulette();
        SpinModalLayer* d = SpinModalLayer::create();
        if (d == nullptr) return nullptr;
        // The callbacks count into the fixture, so the numbers add up over all the dialogs a test
        // opens.
        d->setDidRulette([this] { ++paid; });
        d->setOnHide([this] { ++hidden; });
        d->setOnStartSpin([this] { ++started; });
        scene()->addChild(d);
        d->show();
        return d;
    }
    // Paths start at the spin node. The result box and the information hang on the dialog itself
    // and are not looked up here.
    pf::Node* node(SpinModalLayer* d, const std::string& path) { return find(d->getSpinNode(), path); }

    // Taps the video button and plays the video to the end the player gives it; the close
    // report arrives on a later frame.
    void watch(SpinModalLayer* d, pf::testing::VideoOutcome outcome) {
        // The outcome is set before the tap, so that the video started by the tap already has its
        // ending.
        android().scriptVideo(outcome);
        tapNode(node(d, "btn_movie"));
        android().finishVideo();
        step(2);
    }

    // From the start tap until the result shows (bounded).
    void spinToTheEnd(SpinModalLayer* d) {
        // The same button starts and stops the wheel, and it is hidden in between. The second tap
        // has to wait for Stoppable, or it would find no visible button.
        tapNode(node(d, "btn"));
        for (int i = 0; i < 120 && d->getState() < SpinModalLayer::Stoppable; ++i) step();
        tapNode(node(d, "btn"));
        // If the wheel never reached Done, the loop would end after 2000 frames and the test's own
        // checks would fail, instead of the run hanging.
        for (int i = 0; i < 2000 && d->getState() < SpinModalLayer::Done; ++i) step();
    }

    // Takes the first SimpleModalLayer among the dialog's direct children, or null while no result
    // is showing.
    static SimpleModalLayer* resultOf(pf::Node* dialog) {
        for (pf::Node* c : dialog->children())
            if (auto* m = dynamic_cast<SimpleModalLayer*>(c)) return m;
        return nullptr;
    }
    // Gives an empty string both when there is no result box and when its label isn't found, so
    // comparing with a message also checks that the box is there.
    static std::string messageOf(pf::Node* dialog) {
        SimpleModalLayer* m = resultOf(dialog);
        auto* t = m ? dynamic_cast<pf::ui::Text*>(find(m->getModalNode(), "container/label")) : nullptr;
        return t ? t->string() : "";
    }

    int paid = 0;
    int hidden = 0;
    int started = 0;
};

TEST_F(RouletteTest, AWatchedVideoLetsTheWheelTurnStopAndPayThePrizeDrawnBeforehand) {
    SpinModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getRows().size(), 8u);
    EXPECT_EQ(d->getState(), SpinModalLayer::Appearing);
    tapNode(node(d, "btn_movie"));  // during the pop-in: nothing
    EXPECT_FALSE(android().videoPending());
    // The pop-in takes 0.15 s, which is 9 frames at 60 a second. Twelve leave a little room.
    step(12);
    EXPECT_EQ(d->getState(), SpinModalLayer::Ready);

    // p = 35 draws row 2 of level 1 (rates 30, 15, 20 ...: 30 <= 35 < 45 is row 1)...
    pf::Random::system().script({35, 1, 10});
    android().scriptVideo(pf::testing::VideoOutcome::Watched);
    tapNode(node(d, "btn_movie"));
    EXPECT_EQ(d->getState(), SpinModalLayer::Watching);
    android().finishVideo();
    step(2);
    // The prize is settled here, before the start button is touched. The spin only leads up to it.
    ASSERT_EQ(d->getState(), SpinModalLayer::Drawn);
    EXPECT_EQ(d->getChosen(), 1);
    // Slot 1 lies at 360 − 45 = 315 degrees. The scripted 1 adds the jitter and the scripted 10 is
    // its size, which makes 325.
    EXPECT_FLOAT_EQ(d->getTargetAngle(), 325.f);
    EXPECT_FALSE(node(d, "btn_movie")->isVisible());
    EXPECT_TRUE(node(d, "btn")->isVisible());
    EXPECT_FALSE(node(d, "desc")->isVisible());
    EXPECT_EQ(lines("analytics.event"), (std::vector<std::string>{"\"動画\" \"ルーレット\" \"動画視聴\" 0"}));
    // The slots now show the level's rows: row 1 is one diamond.
    auto* slot1 = dynamic_cast<pf::ui::Text*>(node(d, "spin_container/roulette/item_1/text"));
    ASSERT_NE(slot1, nullptr);
    EXPECT_EQ(slot1->string(), "1");

    // Read after the draw and before the spin, so the difference further down is what the finished
    // spin paid.
    const int diamonds = UserDataManager::getInstance()->getHasDiamond();
    tapNode(node(d, "btn"));
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(node(d, "btn")->isVisible());
    EXPECT_FALSE(node(d, "btn_info")->isVisible());
    // The button gets its stop label while it is still hidden, so it comes back with the right
    // text.
    EXPECT_EQ(dynamic_cast<pf::ui::Text*>(node(d, "btn/text"))->string(), "ストップ");
    // The wheel turns 5 degrees a frame, so 18 frames make exactly 90. The button returns only
    // beyond that, on the 19th frame at 95.
    step(18);  // 90 degrees: not yet past
    EXPECT_FALSE(node(d, "btn")->isVisible());
    EXPECT_EQ(effects("roulette.mp3"), 4);  // 20, 40, 60, 80
    step();
    EXPECT_TRUE(node(d, "btn")->isVisible());
    EXPECT_EQ(d->getState(), SpinModalLayer::Stoppable);

    tapNode(node(d, "btn"));
    for (int i = 0; i < 2000 && d->getState() < SpinModalLayer::Done; ++i) step();
    ASSERT_EQ(d->getState(), SpinModalLayer::Done);
    // The wheel must come to rest on the angle fixed at the draw, however many frames it turned
    // before the stop tap.
    EXPECT_FLOAT_EQ(d->getRoulette()->rotation(), 325.f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(UserDataManager::getInstance()->getHasDiamond(), diamonds + 1);
    EXPECT_EQ(messageOf(d), "おめでとうございます！\n\nダイヤ 1\n\nをゲットしました！");
    EXPECT_EQ(effects("coin.mp3"), 1);

    SimpleModalLayer* result = resultOf(d);
    ASSERT_NE(result, nullptr);
    step(14);
    // Closing the result closes the roulette with it: onHide has fired once and the scene is left
    // empty.
    tapNode(find(result->getModalNode(), "container/btn"));
    step(15);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(scene()->children().empty());
}

TEST_F(RouletteTest, TheFirstVisitOpensTheInformationByItselfOnceAndCloseThenClosesOnlyIt) {
    SpinModalLayer* d = open(true);
    ASSERT_NE(d, nullptr);
    step(9);  // the pop-in takes 0.15 s
    EXPECT_EQ(d->childByTag(SpinModalLayer::kTagInfo), nullptr);
    // These 27 frames follow the 9 of the pop-in, and the information still isn't there at frame
    // 36. The four frames after this must bring it.
    seconds(0.45);
    EXPECT_EQ(d->childByTag(SpinModalLayer::kTagInfo), nullptr);
    step(4);
    auto* info = dynamic_cast<RouletteInfoModalLayer*>(d->childByTag(SpinModalLayer::kTagInfo));
    ASSERT_NE(info, nullptr);
    // The information has only just been added and is still fully transparent, so the test has
    // caught the start of its fade-in.
    EXPECT_EQ(info->opacity(), 0);
    EXPECT_EQ(d->getState(), SpinModalLayer::Ready);
    // The first visit is used up as soon as the information opens, not when it is closed.
    EXPECT_FALSE(EdenSceneDataManager::getInstance()->isFirstTimeRoulette());

    // hide() returns true only when the roulette itself starts to close. While the information is
    // there, the call goes to that instead and gives false.
    EXPECT_FALSE(d->hide());  // closes the information only
    step(3);
    EXPECT_FALSE(d->hide());  // a second quick close while it slides out closes nothing more
    seconds(0.4);
    EXPECT_EQ(d->childByTag(SpinModalLayer::kTagInfo), nullptr);
    EXPECT_NE(d->parent(), nullptr);
    EXPECT_TRUE(d->hide());
    seconds(0.2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(paid, 0);

    // The information has been shown once, so a new dialog stays without it even after a full
    // second.
    SpinModalLayer* again = open(false);
    seconds(1);
    EXPECT_EQ(again->childByTag(SpinModalLayer::kTagInfo), nullptr);
}

TEST_F(RouletteTest, TheInformationTextsWrapAndTheirRowsGrowToFit) {
    RouletteInfoModalLayer* info = RouletteInfoModalLayer::create();
    ASSERT_NE(info, nullptr);
    auto* list = dynamic_cast<pf::ui::ListView*>(info->getModalNode()->childByName("list_view"));
    ASSERT_NE(list, nullptr);
    // Items 1 and 3 are the ones that hold long texts.
    for (size_t i : {size_t{1}, size_t{3}}) {
        pf::ui::Widget* item = list->item(i);
        ASSERT_NE(item, nullptr);
        // The item's own text is hidden and a Label among its children shows the words in its
        // place, so the label is searched for by type.
        EXPECT_FALSE(item->childByName("text")->isVisible());
        pf::Label* label = nullptr;
        for (pf::Node* c : item->children())
            if (auto* l = dynamic_cast<pf::Label*>(c)) label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->fontSize(), 31.f);
        EXPECT_FLOAT_EQ(label->lineHeight(), 41.f);
        EXPECT_GT(label->lineCount(), 1u);
        // The row is as tall as the wrapped label, and the label's y equals that same height. Both
        // must follow the number of lines, or a longer text would no longer fit its row.
        EXPECT_FLOAT_EQ(item->contentSize().height, label->contentSize().height);
        EXPECT_FLOAT_EQ(label->position().y, label->contentSize().height);
    }
}

TEST_F(RouletteTest, AnUnrewardedCloseStaysWithoutPrizeAndTheVideoButtonDoesNothingMore) {
    SpinModalLayer* d = open();
    step(12);
    watch(d, pf::testing::VideoOutcome::ClosedEarly);
    // The state stays at Watching instead of going back to Ready. That is why the button, though
    // still visible, starts no second video.
    EXPECT_EQ(d->getState(), SpinModalLayer::Watching);
    EXPECT_TRUE(node(d, "btn_movie")->isVisible());
    tapNode(node(d, "btn_movie"));
    EXPECT_FALSE(android().videoPending());
    EXPECT_TRUE(lines("analytics.event").empty());
    EXPECT_TRUE(d->hide());
    seconds(0.2);
    EXPECT_EQ(paid, 0);
    // A video closed early uses up no turn, so the wait for the next one hasn't begun.
    EXPECT_TRUE(EdenSceneDataManager::getInstance()->canPlayRoulette());
}

TEST_F(RouletteTest, ARewardedCloseAfterTheDialogLeftPaysNothingAndTouchesNothing) {
    SpinModalLayer* d = open();
    step(12);
    tapNode(node(d, "btn_movie"));
    ASSERT_TRUE(android().videoPending());
    // The dialog can close while its video is still pending. The close report then arrives with no
    // dialog left to take it.
    EXPECT_TRUE(d->hide());
    seconds(0.2);
    ASSERT_TRUE(scene()->children().empty());
    // Releases what is still waiting in the pool, so the dialog isn't kept alive by it when the
    // report comes in.
    pf::ReleasePool::drain();
    const int coins = UserDataManager::getInstance()->getHasCoin();
    android().finishVideo();
    step(2);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(UserDataManager::getInstance()->getHasCoin(), coins);
    EXPECT_TRUE(EdenSceneDataManager::getInstance()->canPlayRoulette());
    EXPECT_TRUE(lines("analytics.event").empty());
}

TEST_F(RouletteTest, PayoutMessagesByKindAndTheLevelThatFollows) {
    struct Case {
        int level;
        const char* row;  // the only row of that level
        const char* message;
        int nextLevel;
    };
    // The first row only raises the level and pays no diamonds. The second shows the thousands
    // separator, 1,000. The third leads from level 3 back to 1, which adds the note about the
    // level limit to the message.
    const std::vector<Case> cases = {
        {1, R"({"icon_id":0,"roulette_level":1,"value":0,"rate":100,"next_level":2})",
         "おめでとうございます！\n\nルーレットのレベルが上がりました！\n次回からはもっと良いアイテムが当たりますよ！",
         2},
        {2, R"({"icon_id":2,"roulette_level":2,"value":1000,"rate":100,"next_level":2})",
         "おめでとうございます！\n\nダイヤ 1,000\n\nをゲットしました！", 2},
        {3, R"({"icon_id":8,"roulette_level":3,"value":1,"rate":100,"next_level":1})",
         "おめでとうございます！\n\nレアガチャメダル 1\n\nをゲットしました！\n\n※レベル上限に達したため\n次回はレベル1からとなります",
         1},
    };
    for (const Case& c : cases) {
        // The level's only row has rate 100, so any p draws it and no random numbers need to be
        // scripted. Table and level are both set before open(), because the rows are chosen on
        // creation.
        writeTable("dtr", c.row);
        UserDataManager::getInstance()->setRouletteLevel(c.level);
        const int diamonds = UserDataManager::getInstance()->getHasDiamond();
        SpinModalLayer* d = open();
        ASSERT_NE(d, nullptr);
        step(12);
        watch(d, pf::testing::VideoOutcome::Watched);
        spinToTheEnd(d);
        EXPECT_EQ(messageOf(d), c.message);
        EXPECT_EQ(UserDataManager::getInstance()->getRouletteLevel(), c.nextLevel);
        EXPECT_EQ(UserDataManager::getInstance()->getHasDiamond() - diamonds, c.level == 2 ? 1000 : 0);
        // The result box is still open at this point, so the whole dialog is taken off before the
        // next case opens its own.
        d->removeFromParent();
    }
    // The callback also fires for the prize that only raises the level.
    EXPECT_EQ(paid, 3);
}

TEST_F(RouletteTest, ALevelWithoutRowsTurnsWithLevelOneAndOnlyEightRowsAreUsed) {
    UserDataManager::getInstance()->setRouletteLevel(4);
    SpinModalLayer* d = open();
    ASSERT_NE(d, nullptr);
    // Level 4 has no rows in the table. The fallback is written back to the player's data, not
    // just used for this turn, and it leaves one warning.
    EXPECT_EQ(UserDataManager::getInstance()->getRouletteLevel(), 1);
    ASSERT_EQ(d->getRows().size(), 8u);
    EXPECT_EQ(d->getRows()[0].value, 100);
    EXPECT_EQ(d->getRows()[0].rouletteLevel, 1);
    EXPECT_EQ(warnings("roulette_rows"), 1);
    d->removeFromParent();

    std::string nine;
    // Nine rows for level 1 with the values 1 to 9. The wheel has eight slots, so row 7 holds
    // value 8 and the ninth is left out.
    for (int i = 0; i < 9; ++i)
        nine += std::string(i ? "," : "") + R"({"icon_id":1,"roulette_level":1,"rate":10,"next_level":1,"value":)" +
                std::to_string(i + 1) + "}";
    writeTable("dtr", nine);
    d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->getRows().size(), 8u);
    EXPECT_EQ(d->getRows()[7].value, 8);
    d->removeFromParent();

    writeTable("dtr", R"({"icon_id":1,"roulette_level":2,"value":1,"rate":100,"next_level":2})");
    // The player is at level 1 and the table has rows for level 2 only. The level has none and
    // neither does the fallback, so no dialog is made.
    EXPECT_EQ(SpinModalLayer::create(), nullptr);
}

TEST_F(RouletteTest, AClockTurnedBackCountsAsNowSoTheWaitNeverExceedsItsLength) {
    EdenSceneDataManager* eden = EdenSceneDataManager::getInstance();
    eden->saveLastPlayRouletteTime();
    // The saved time now lies an hour ahead of the clock, which would stretch the five-minute wait
    // by that hour. Settling treats the play as happening now, so 05:00 remains.
    advanceClock(-3600);
    SpinModalLayer::settleTurnedBackClock();
    EXPECT_EQ(UtilDate::getRestTimeStringUseColon(eden->getRestPlayRouletteTime()), "05:00");
    // After exactly 300 seconds the wait still holds; the turn is free at 301. The second settling
    // finds a saved time in the past and must leave it alone.
    advanceClock(300);
    EXPECT_FALSE(eden->canPlayRoulette());
    advanceClock(1);
    SpinModalLayer::settleTurnedBackClock();
    EXPECT_TRUE(eden->canPlayRoulette());
}

}  // namespace
