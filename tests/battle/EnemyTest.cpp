// The enemy sequence: the sub-stage bonus, the rare chance, timed battles and their loss, the
// rewarded extension of the rare enemy and the boss button.
#include "Battle/LoseModalLayer.h"
#include "Battle/MidBossNode.h"
#include "Battle/RewardedVideoSession.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "SDK/AdsManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "battle/BattleFixture.h"
#include "events/Events.h"
#include "testing/AndroidApp.h"
#include "time/Random.h"
#include "tutorial/GuideReader.h"

namespace battle_test {
namespace {

// Drives the battle screen through changes of enemy and checks which enemy stands afterwards, what
// is paid and what is reported. The helpers write stage 1 and the deck before the screen is
// entered, then bring out a mid-boss or a rare enemy. From there a test lets game time pass,
// answers dialogs through their callbacks and reads the screen, the data managers, the trace and
// the recorded Java calls. Random values are scripted just before the call that draws them, in
// drawing order. getEnemyChangeState() is 0 while an enemy can be fought and 1 while a change or a
// question holds the fight.
class EnemyTest : public BattleTest {
protected:
    // Looks through the direct children of the screen and returns the first match, so a dialog
    // nested deeper is not found. Null means that no such dialog is open, which the test without a
    // video relies on.
    template <class T>
    T* dialog() const {
        for (pf::Node* c : screen()->children())
            if (auto* d = dynamic_cast<T*>(c)) return d;
        return nullptr;
    }
    // From the boss button at the tenth enemy to the mid-boss standing.
    PlayScene* toMidBoss(const std::string& bossHp = "20") {
        // A caller that hits the boss and needs it alive passes large hit points such as 100000.
        std::vector<StageRow> rows(5);
        for (int i = 0; i < 5; ++i) {
            rows[i].id = i + 1;
            rows[i].bossHp = bossHp;
        }
        writeStage(1, rows);
        // Enemy 10 is the last of sub-stage 1, where the boss waits behind its button; 11 would
        // already belong to sub-stage 2.
        place(1, 1, 10);
        deckOf(firstLife(), firstLife());
        PlayScene* play = enter(15);
        play->onClickBoss(nullptr);
        // The waits add up to 1.8 s, after which the mid-boss stands. If the change of enemy takes
        // longer one day, this must grow too, or callers get a screen in mid-change.
        seconds(0.2 + 1.4 + 0.2);
        return play;
    }
    // A rare enemy brought out as a kill of an ordinary one would.
    PlayScene* toRare() {
        // With 1000 hit points in the rows, the rare enemy outlives the single tap a caller makes,
        // so its clock can run out.
        std::vector<StageRow> rows(5);
        for (int i = 0; i < 5; ++i) {
            rows[i].id = i + 1;
            rows[i].hp = "1000";
        }
        writeStage(1, rows);
        deckOf(firstLife(), firstLife());
        PlayScene* play = enter(15);
        // The order matters: 7 goes to the id and 0 wins the rare chance even at ability level 0.
        // Drawn the other way round, the chance would get 7, which is past the limit, and an
        // ordinary enemy would come.
        pf::Random::system().script({7, 0});  // enemy id draw, then the rare draw
        play->changeEnemyNode(1, 1, true);
        steps(10);
        return play;
    }
    // Filters the recorded Java calls down to the tracking events of one category, in the order
    // they were made. Argument 0 is the category; callers read the details from arguments 1 and 2.
    static std::vector<pf::testing::JavaCall> events(const std::string& category) {
        std::vector<pf::testing::JavaCall> out;
        for (const auto& c : pf::testing::AndroidApp::instance().calls())
            if (c.method == "trackEvent" && c.args.at(0).s == category) out.push_back(c);
        return out;
    }
};

TEST_F(EnemyTest, TheSubStageBonusIsGrantedOnceAndItsFirstEnemyIsNeverRare) {
    std::vector<StageRow> rows(5);
    for (int i = 0; i < 5; ++i) rows[i].id = i + 1;
    // Ids are the index plus one, so rows[1] is sub-stage 2, the one entered below.
    rows[1].bonusType = 2;  // diamonds
    rows[1].bonusValue = 3;
    writeStage(1, rows);
    PlayScene* play = enter(15);
    UserDataManager* user = UserDataManager::getInstance();
    const int diamonds = user->getHasDiamond();
    user->setCurrentSubStageId(2);
    // Each sub-stage has ten enemies, so number 11 is the first of sub-stage 2, the position at
    // which the bonus is due.
    user->setCurrentEnemyCountInStage(11);
    pf::Random::system().script({7});  // the enemy id; a granted bonus draws no rare chance
    play->changeEnemyNode(1, 2, true);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Normal);
    EXPECT_EQ(user->getHasDiamond(), diamonds + 3);
    ASSERT_NE(play->childByName("bonus_modal"), nullptr);
    // Taken: the same first enemy again may be rare and pays nothing.
    pf::Random::system().script({7, 0});
    play->changeEnemyNode(1, 2, true);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Rare);
    // Still 3 above the start and not 6: the grant is remembered although the stage, sub-stage and
    // enemy count are the same as in the first call.
    EXPECT_EQ(user->getHasDiamond(), diamonds + 3);
}

// Probes the limit from both sides: at level 0 a draw of 5 is rare and 6 is not, at level 3 the
// step lies between 45 and 46. The screen is entered once, so getRandomEnemyType() has to read the
// level anew; a chance kept from entry would fail the case of level 3 with draw 45.
TEST_F(EnemyTest, TheRareChanceFollowsGodAbilityFour) {
    PlayScene* play = enter();
    struct Case {
        int level;
        uint32_t draw;
        bool rare;
    };
    for (const Case c : {Case{0, 0, true}, Case{0, 5, true}, Case{0, 6, false}, Case{3, 45, true}, Case{3, 46, false},
                         Case{0, 1000, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.draw);
        GodDataManager::getInstance()->setAbilityLevel(ConstEnum::GodAbilityType(4), c.level);
        // One value is enough, since the type is asked for directly and no enemy id is drawn
        // before it.
        pf::Random::system().script({c.draw});
        EXPECT_EQ(play->getRandomEnemyType() == ConstEnum::EnemyType::Rare, c.rare);
    }
}

// Uses the same draws that give toRare() its rare enemy, so the ordinary result is owed to the
// tutorial step and not to the draw.
TEST_F(EnemyTest, NoRareEnemyInTheTutorial) {
    PlayScene* play = enter(15);
    play->changeCurrentTutorial(5);
    pf::Random::system().script({7, 0});
    play->changeEnemyNode(1, 1, true);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Normal);
}

// The extra time is not proportional to the level: level 6 adds 10 s and level 10 adds 20 s,
// giving 40 and 50. A fixed amount per level could not meet both cases.
TEST_F(EnemyTest, TheFullTimeIsThirtySecondsPlusGodAbilityFive) {
    PlayScene* play = enter();
    struct Case {
        int level;
        float seconds;
    };
    for (const Case c : {Case{0, 30.f}, Case{6, 40.f}, Case{10, 50.f}}) {
        GodDataManager::getInstance()->setAbilityLevel(ConstEnum::GodAbilityType(5), c.level);
        EXPECT_FLOAT_EQ(play->getMaxBossTime(), c.seconds) << c.level;
    }
}

TEST_F(EnemyTest, ALostMidBossWaitsBehindTheButtonAndATipIsShown) {
    PlayScene* play = toMidBoss();
    ASSERT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::MidBoss);
    EXPECT_EQ(count("sound.music", "play boss.mp3"), 1);
    EXPECT_EQ(count("battle.enemy", "mid-boss id=1 hp=20"), 1);
    EXPECT_FALSE(play->childByName("btn_boss")->isVisible());
    EXPECT_TRUE(play->childByName("enemy_time_node")->isVisible());
    // A stop-time skill holds the clock.
    const float left = play->getBossTime();
    // The hold is entered under the id of a life, so the reset below names the same life.
    PlaySceneDataManager::getInstance()->addSkillStopTime(firstLife());
    seconds(1.0);
    EXPECT_FLOAT_EQ(play->getBossTime(), left);
    PlaySceneDataManager::getInstance()->resetSkillUsing(firstLife());
    // The clock stood during the hold, so the value read before it is still the time left; the
    // extra 0.1 s carries the clock past zero.
    seconds(left + 0.1);
    EXPECT_EQ(count("battle.lost", "mid-boss"), 1);
    EXPECT_TRUE(PlaySceneDataManager::getInstance()->isLoseBoss());
    const auto lost = events("ボス敗北");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].args.at(1).s, "1つ目の大罪");
    EXPECT_EQ(lost[0].args.at(2).s, "10体目");
    // The loss is recorded at once, but the ordinary enemy needs this time to take the place of
    // the boss.
    seconds(0.6);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Normal);
    EXPECT_TRUE(play->childByName("btn_boss")->isVisible());
    // A loss leaves the count at 10, so the button still leads to the same boss.
    EXPECT_EQ(UserDataManager::getInstance()->getCurrentEnemyCountInStage(), 10);
    LoseModalLayer* lose = dialog<LoseModalLayer>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(effects("modal.mp3"), 1);
}

TEST_F(EnemyTest, InTheTutorialALostBossFightStartsAgainWithFullTime) {
    PlayScene* play = toMidBoss("100000");
    play->changeCurrentTutorial(5);
    tapAt(cellPoint(0, 0));
    seconds(1.2);
    // Read after the hit, so the comparison below shows that the restart gives back time but no
    // hit points.
    const pf::BigInteger hp = play->getEnemyData().hp;
    ASSERT_LT(hp, pf::BigInteger(100000));
    seconds(play->getBossTime() + 0.1);
    EXPECT_EQ(count("battle.lost", "mid-boss"), 1);
    // The time comes back once the guide's two lines are read.
    EXPECT_EQ(tutorial_test::readGuide(play).size(), 2u);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::MidBoss);
    EXPECT_EQ(play->getEnemyData().hp, hp);
    // The full 30 s less 1.6 s leaves 28.4 s. A clock that was not refilled would be near zero
    // here.
    EXPECT_GT(play->getBossTime(), 28.f);  // full time, run since the last line for 1.6 s
    EXPECT_FALSE(PlaySceneDataManager::getInstance()->isLoseBoss());
    EXPECT_EQ(play->getEnemyChangeState(), 0);
}

TEST_F(EnemyTest, TheBossButtonTakesAHalfBeatenEnemyAwayWithoutRewards) {
    std::vector<StageRow> rows(5);
    for (int i = 0; i < 5; ++i) {
        rows[i].id = i + 1;
        rows[i].hp = "100000";
    }
    writeStage(1, rows);
    place(1, 1, 10);
    deckOf(firstLife(), firstLife());
    PlayScene* play = enter(15);
    tapAt(cellPoint(0, 0));
    seconds(1.2);
    // The enemy must be hurt but alive, otherwise the checks on kills and coins below would prove
    // nothing about a half-beaten one.
    ASSERT_LT(play->getEnemyData().hp, pf::BigInteger(100000));
    const int coins = UserDataManager::getInstance()->getHasCoin();
    play->onClickBoss(nullptr);
    EXPECT_EQ(play->getEnemyChangeState(), 1);
    play->onClickBoss(nullptr);  // nothing while the change runs
    // Longer than the 1.8 s that toMidBoss() allows for the same change.
    seconds(2.0);
    EXPECT_EQ(count("battle.kill", ""), 0);
    EXPECT_EQ(UserDataManager::getInstance()->getHasCoin(), coins);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::MidBoss);
    // A second click that got through would start the change again and could play this sound
    // twice.
    EXPECT_EQ(count("sound.effect", "boss_battle.mp3"), 1);
}

// Makes a video available, so that a rare enemy whose time runs out brings up a question. Tests on
// plain EnemyTest do without this setup and see the enemy leave at once.
class RareVideoTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        SDK::AdsManager::getInstance()->init();
        pf::testing::AndroidApp::instance().setMovieAvailable(true);
    }
};

TEST_F(RareVideoTest, ALostRareEnemyOffersTheVideoAndWatchingItRestartsTheTime) {
    struct Case {
        pf::testing::VideoOutcome outcome;
        bool kept;
        double wait;
    };
    // The question is answered with yes in all three cases, so the outcome of the video alone
    // decides whether the enemy stays. A video that never closes needs 61 s instead of 16, because
    // the session has to give up by itself.
    for (const Case c : {Case{pf::testing::VideoOutcome::Watched, true, 16.0},
                         Case{pf::testing::VideoOutcome::ClosedEarly, false, 16.0},
                         Case{pf::testing::VideoOutcome::NeverClosed, false, 61.0}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        PlayScene* play = toRare();
        ASSERT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Rare);
        tapAt(cellPoint(0, 0));
        seconds(1.2);
        const pf::BigInteger hp = play->getEnemyData().hp;
        seconds(play->getBossTime() + 0.1);
        SimpleConfirmModalLayer* ask = dialog<SimpleConfirmModalLayer>();
        ASSERT_NE(ask, nullptr);
        // The fight counts as being in change while the question is open.
        EXPECT_EQ(play->getEnemyChangeState(), 1);
        // Has to be set before the answer, which starts the video.
        pf::testing::AndroidApp::instance().scriptVideo(c.outcome);
        ask->getOnClickPositive()();
        seconds(1.0);
        EXPECT_TRUE(play->getIsVideoShowing());
        // The wait above ran the clock about 0.1 s past zero. It is not clamped, so a stopped
        // clock shows a small negative value.
        const float frozen = play->getBossTime();
        seconds(c.wait);
        EXPECT_FALSE(play->getIsVideoShowing());
        if (c.kept) {
            EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Rare);
            EXPECT_EQ(play->getEnemyData().hp, hp);
            // With a full time of 30 s, more than 27 left means that the clock has run for less
            // than 3 s of the 17 s since the answer.
            EXPECT_GT(play->getBossTime(), 27.f) << "full time again, counting since the video closed";
            EXPECT_LT(frozen, 0.f) << "the clock stood while the video showed";
        } else {
            EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Normal);
        }
        // Leaves the battle, so that the next case enters a new screen.
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(RareVideoTest, AnswerNoSendsTheRareEnemyAway) {
    PlayScene* play = toRare();
    seconds(play->getBossTime() + 0.1);
    SimpleConfirmModalLayer* ask = dialog<SimpleConfirmModalLayer>();
    ASSERT_NE(ask, nullptr);
    ask->getOnClickNegative()();
    seconds(0.6);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Normal);
    // Back to 0: the refused question must not leave the screen stuck in the change.
    EXPECT_EQ(play->getEnemyChangeState(), 0);
}

TEST_F(EnemyTest, WithoutAVideoALostRareEnemyLeavesAtOnce) {
    PlayScene* play = toRare();
    seconds(play->getBossTime() + 0.1);
    EXPECT_EQ(dialog<SimpleConfirmModalLayer>(), nullptr);
    seconds(0.6);
    EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Normal);
}

// The video's reports never arrive: the session gives up and closes without the reward, once.
TEST_F(RareVideoTest, AVideoSessionWithoutACloseReportEndsOnItsOwn) {
    struct Case {
        bool shown;
        bool foreground;
        double before, after;
    };
    // Two limits are bracketed: about 10 s from the start if the video never shows, and about 5 s
    // from the return to the foreground if it did.
    for (const Case c : {Case{false, false, 9.8, 0.4}, Case{true, true, 4.8, 0.4}}) {
        SCOPED_TRACE(c.shown);
        PlayScene* play = enter();
        int closed = 0, rewarded = 0;
        // Counts calls rather than setting a flag, so a second close would be noticed; the bool
        // adds 1 to rewarded when it is true.
        RewardedVideoSession* session = RewardedVideoSession::create({}, [&](bool r) { ++closed, rewarded += r; });
        play->addChild(session);
        session->start();
        // 40 frames are about 0.67 s, enough to pass the moment at which the video shows.
        if (c.shown) BattleTest::steps(40);  // the video shows at 0.5 s; its close report is lost
        if (c.foreground) pf::Stage::instance().events().dispatch(ConstNotification::WILL_ENTER_FOREGROUND);
        // At 60 frames a second, 9.8 s are 588 frames with the session still open, and the 24
        // frames below take it to 612, by which it must have closed. The second case runs from 288
        // to 312.
        pf::Stage::instance().steps(static_cast<int>(c.before * 60));
        EXPECT_EQ(closed, 0);
        pf::Stage::instance().steps(static_cast<int>(c.after * 60));
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(rewarded, 0);
        EXPECT_EQ(count("battle.video", "no close report"), 1);
        // A late report changes nothing.
        pf::testing::AndroidApp::instance().finishVideo();
        BattleTest::steps(2);
        EXPECT_EQ(closed, 1);
        pf::Stage::instance().replaceScene(pf::Scene::create());
        BattleTest::steps(1);
        // The trace outlives the screen; without this the second case would count two "no close
        // report" entries.
        pf::Trace::instance().clear();
    }
}

}  // namespace
}  // namespace battle_test
