// Idle coins banked while away, the coin button, the boost and the present box.
#include <algorithm>

#include "Battle/PresentBoxNode.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "deck/DeckFixture.h"
#include "files/Files.h"
#include "scene/Label.h"
#include "testing/AndroidApp.h"
#include "time/Clock.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace deck_test {
namespace {

// Every Text and Label under node, in tree order.
void collect(pf::Node* node, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<pf::ui::Text*>(node)) out.push_back(t->string());
    if (auto* l = dynamic_cast<pf::Label*>(node)) out.push_back(l->string());
    for (pf::Node* child : node->children()) collect(child, out);
}

// Matches the whole string of one node, not a part of it. A null node gives false, so a missing
// dialog shows up as a failed check, not a crash.
bool shows(pf::Node* node, const std::string& text) {
    std::vector<std::string> all;
    if (node != nullptr) collect(node, all);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Adds control over the coin cap and a way to leave the battle, so one test can enter the screen
// repeatedly under different conditions.
class EconomyTest : public DeckTest {
protected:
    // The god level's coin cap.
    void capOf(int cap) {
        const std::string row =
            "{\"level\": 1, \"max_coin\": " + std::to_string(cap) +
            ", \"trainer_level\": 1, \"fridge_level\": 1, \"farm_level\": 1, \"levelup_chara_level\": 0, "
            "\"require_levelup_chara_level\": 5}";
        // Writes a table with a single level 1 row to the writable path. The cached documents are
        // then dropped; without that, a cap read for an earlier case could stay in force.
        pf::Files::instance().writeText(pf::Files::instance().writablePath() + "dog", "{\"data\": [" + row + "]}");
        BaseLoadDataManager::clearDocumentCache();
    }
    void leave() {
        // An empty scene takes the battle's place, so the next enter starts with a new screen.
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
};

TEST_F(EconomyTest, AnAbsenceBanksCoinsAtTheCapsRate) {
    struct Case {
        int cap;
        int minutes;
        int banked;
    };
    // The expected sums fit a whole-number rate of cap / 180 per minute. A cap of 900 gives 5, so
    // 6 minutes bank 30 and 180 minutes bank 900. A cap of 500 gives 2 after rounding down, so 180
    // minutes bank 360 and 250 minutes reach the cap. Five minutes are too short to bank anything,
    // and a cap of 0 or a clock set back by 30 minutes banks nothing.
    for (const Case c : {Case{900, 5, 0}, Case{900, 6, 30}, Case{900, 180, 900}, Case{500, 180, 360},
                         Case{500, 250, 500}, Case{0, 300, 0}, Case{900, -30, 0}}) {
        SCOPED_TRACE(std::to_string(c.cap) + " " + std::to_string(c.minutes));
        capOf(c.cap);
        PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
        // The bank lives in a singleton, so coins from the previous case would add to this one.
        play->resetCoinFromLastPlayTime();
        // The order matters: the leaving time is saved at the base time and only then does the
        // clock move, by 360 seconds for 6 minutes.
        pf::Clock::instance().setWall(1800000000.0);
        play->saveLastPlayTime();
        pf::Clock::instance().setWall(1800000000.0 + c.minutes * 60.0);
        PlayScene* screen = enter();
        // Nothing has been clicked yet; entering the screen is what turns the absence into banked
        // coins.
        EXPECT_EQ(play->getCoinFromLastPlayTime(), c.banked);
        EXPECT_EQ(screen->childByName("btn_coin")->isVisible(), c.banked >= 1);
        // Entering also uses up the saved time, so the same absence cannot be banked a second
        // time.
        EXPECT_EQ(play->getLastPlayTime(), 0);
        leave();
    }
}

TEST_F(EconomyTest, CollectingCreditsWhatFitsUnderTheCapAndKeepsTheRest) {
    struct Case {
        int held;
        int bank;
        int heldAfter;
        int bankAfter;
        std::string text;
    };
    capOf(900);
    // With 880 held and 30 banked, only 20 fit under the cap of 900, so 10 stay in the bank and
    // the message names 20. With 900 held nothing fits: the bank keeps its 30 and the message says
    // the purse is full.
    for (const Case& c :
         {Case{0, 30, 30, 0, "30ソウル手に入れました"}, Case{880, 30, 900, 10, "20ソウル手に入れました"},
          Case{900, 30, 900, 30, "ソウルがいっぱいです"}}) {
        SCOPED_TRACE(c.held);
        UserDataManager::getInstance()->setCoin(c.held, false);
        PlaySceneDataManager* play = PlaySceneDataManager::getInstance();
        // Without a saved leaving time, entering the screen adds no coins for an absence, so the
        // bank holds exactly the case's amount at the click.
        play->resetLastPlayTime();
        play->resetCoinFromLastPlayTime();
        play->addCoinFromLastPlayTime(c.bank, 900);
        PlayScene* screen = enter();
        pf::Trace::instance().clear();
        screen->onClickCoin(nullptr);
        steps(1);
        EXPECT_EQ(UserDataManager::getInstance()->getHasCoin(), c.heldAfter);
        EXPECT_EQ(play->getCoinFromLastPlayTime(), c.bankAfter);
        EXPECT_TRUE(shows(screen, c.text));
        EXPECT_EQ(screen->childByName("btn_coin")->isVisible(), c.bankAfter >= 1);
        // The coin sound belongs to a credit, so a click with a full purse stays silent.
        EXPECT_EQ(count("sound.effect", "coin.mp3"), c.held < 900 ? 1 : 0);
        leave();
    }
}

// Extends the economy setup with a started ads manager and a platform that reports a movie as
// available, so that the tests below can offer videos.
class VideoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        SDK::AdsManager::getInstance()->init();
        pf::testing::AndroidApp::instance().setMovieAvailable(true);
    }
};

TEST_F(VideoTest, AWatchedVideoRunsTheBoostUntilItsTimeIsOut) {
    struct Case {
        pf::testing::VideoOutcome outcome;
        bool running;
    };
    // Only a video watched to its end may start the boost. Closing it early, or never getting a
    // close at all, must leave the boost off.
    for (const Case c :
         {Case{pf::testing::VideoOutcome::Watched, true}, Case{pf::testing::VideoOutcome::ClosedEarly, false},
          Case{pf::testing::VideoOutcome::NeverClosed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // The boost is kept in a singleton, so one won in the previous case would otherwise still
        // be running.
        PlaySceneDataManager::getInstance()->stopBoost();
        PlayScene* screen = enter();
        screen->onClickBoost(nullptr);
        SimpleConfirmModalLayer* ask = dialog<SimpleConfirmModalLayer>();
        ASSERT_NE(ask, nullptr);
        EXPECT_TRUE(shows(ask, "動画を見て\n攻撃力を2倍にしますか？"));
        // The outcome is scripted before the positive button is pressed, because that press starts
        // the video.
        pf::testing::AndroidApp::instance().scriptVideo(c.outcome);
        ask->getOnClickPositive()();
        // Long enough that even the video that never closes must no longer count as showing.
        seconds(70.0);
        EXPECT_FALSE(screen->getIsVideoShowing());
        EXPECT_EQ(PlaySceneDataManager::getInstance()->usingBoost(), c.running);
        auto* button = dynamic_cast<pf::ui::Button*>(screen->childByName("boost")->childByName("btn"));
        // The button carries a flash child exactly while the boost runs, so its presence has to
        // match the boost state.
        EXPECT_EQ(button->childByName("flash") != nullptr, c.running);
        leave();
    }
}

TEST_F(VideoTest, BoostTimeTextAndItsEnd) {
    // Started before the screen is entered, so the first text drawn must already show the full
    // time left.
    PlaySceneDataManager::getInstance()->startBoost();
    PlayScene* screen = enter();
    auto* text = dynamic_cast<pf::ui::Text*>(screen->childByName("boost")->childByName("text"));
    EXPECT_EQ(text->string(), "30:00");
    // 1800 seconds are the whole 30 minutes. Only the wall clock jumps, and the single frame after
    // it must be enough for the screen to end the boost.
    pf::Clock::instance().advanceWall(1800.0);
    steps(1);
    EXPECT_FALSE(PlaySceneDataManager::getInstance()->usingBoost());
    auto* button = dynamic_cast<pf::ui::Button*>(screen->childByName("boost")->childByName("btn"));
    EXPECT_EQ(button->childByName("flash"), nullptr);
}

TEST_F(VideoTest, ThePresentBoxOffersTwentyTimesTheDropAndLeavesAfterTwentySeconds) {
    std::vector<battle_test::StageRow> rows(5);
    for (int i = 0; i < 5; ++i) {
        rows[i].id = i + 1;
        // All five stages drop 15, so the offer is the same whichever row it is worked out from:
        // 20 times 15 is the 300 in the dialog's text.
        rows[i].coin = 15;
    }
    writeStage(1, rows);
    PlayScene* screen = enter();
    screen->showPresentBox();
    // The repeated call must not add another box while one is showing, hence the single child
    // expected below.
    screen->showPresentBox();
    pf::Node* container = screen->childByName("present_box_container");
    ASSERT_EQ(container->childCount(), 1u);
    auto* box = dynamic_cast<PresentBoxNode*>(container->childByName("present_box"));
    ASSERT_NE(box, nullptr);
    // The click only opens the question; the box stays in place until its time runs out.
    box->getOnClick()();
    SimpleConfirmModalLayer* ask = dialog<SimpleConfirmModalLayer>();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(shows(ask, "動画を見て\n300ソウル\n取得しますか？"));
    // The box must still be there at 19 seconds and be gone at 23.5, which leaves some time after
    // the twentieth second for it to move out.
    seconds(19.0);
    EXPECT_NE(container->childByName("present_box"), nullptr);
    seconds(4.5);
    EXPECT_EQ(container->childByName("present_box"), nullptr);
}

}  // namespace
}  // namespace deck_test
