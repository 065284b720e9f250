// The garden field and its scroll view: zoom and pinch, the scroll memory, which facility a
// tap reaches, the one-second step, the badges and a clock turned back.
#include <string>
#include <vector>

#include "Battle/StageSelectScene.h"
#include "Framework/PinchGestureRecognizer.h"
#include "Garden/ConstructionAngelLayer.h"
#include "Garden/FridgeLayer.h"
#include "Garden/LevelUpMachineLayer.h"
#include "Garden/TreeLayer.h"
#include "GardenFixture.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/TreeDataManager.h"
#include "scene/Progressive.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

namespace {

using garden_test::GardenTest;

// A field that counts its machine refreshes.
class CountingField : public EdenFieldLayer {
public:
    static CountingField* create() { return pf::createObject<CountingField>(); }
    void refreshLevelUpMachine() override {
        ++refreshes;
        EdenFieldLayer::refreshLevelUpMachine();
    }
    int refreshes = 0;
};
// enterCounting registers this reader under the name EdenFieldLayerReader, so a layout that asks
// for that name gets a field that counts.
class CountingFieldReader : public T_NodeReader<CountingFieldReader, CountingField> {};

// Turns each callback into one string, with the slot or tree number where there is one. Comparing
// the whole list then catches a wrong handler, a wrong number and a second call alike.
struct Recorder : EdenFieldLayerDelegate {
    void onTapLevelUpMachine(int slot) override { calls.push_back("machine " + std::to_string(slot)); }
    void onTapConstructionTrainerAngel() override { calls.push_back("angel_trainer"); }
    void onTapBuyLevelUpMachineBuy(int slot) override { calls.push_back("buy " + std::to_string(slot)); }
    void onTapConstructionFarmAngel() override { calls.push_back("angel_farm"); }
    void onTapTree(int tree) override { calls.push_back("tree " + std::to_string(tree)); }
    void onTapFridge() override { calls.push_back("fridge"); }
    void onTapShop() override { calls.push_back("shop"); }
    void onTapGacha() override { calls.push_back("gacha"); }
    void onTapStone() override { calls.push_back("stone"); }
    void onTapNews() override { calls.push_back("news"); }
    std::vector<std::string> calls;
};

class FieldTest : public GardenTest {
protected:
    // The garden with a counting field, once the facilities have popped in.
    EdenScene* enterCounting() {
        pf::Scene* scene = EdenScene::createScene();
        // The order matters: the reader goes in after createScene and before the scene runs, so a
        // field built from then on is a CountingField.
        pf::SceneLoader::registerReader("EdenFieldLayerReader", CountingFieldReader::getInstance);
        pf::Stage::instance().run(scene);
        steps(12);
        auto* eden = dynamic_cast<EdenScene*>(scene->children().front());
        // Either cast may fail, which leaves `field` null, so a test asserts it before use. The
        // pointer is borrowed from the scene. Tests that go in through enter() leave it null as
        // well.
        field = eden ? dynamic_cast<CountingField*>(eden->getField()) : nullptr;
        return eden;
    }
    CountingField* field = nullptr;
};

TEST_F(FieldTest, ContentScaleResizesTheInnerContainerAndIgnoresScalesOutsideOneToThree) {
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    EdenScrollView* view = eden->getScrollView();
    view->setContentScale(1.f);
    EXPECT_EQ(view->innerContainerSize(), pf::Size(1280, 1136));
    view->setContentScale(2.f);
    EXPECT_EQ(view->innerContainerSize(), pf::Size(2560, 2272));
    // From 1x to 2x the height grows from 1136 to 2272, and half of the extra 1136 goes below the
    // screen: the vertical middle stays in view.
    EXPECT_FLOAT_EQ(view->innerPosition().y, -568.f);
    // Both values miss a limit by 0.01. The zoom has to stay at the last good 2 with the container
    // unchanged, so a value clamped to 1 or 3 would fail here.
    for (float outside : {0.99f, 3.01f}) {
        view->setContentScale(outside);
        EXPECT_FLOAT_EQ(view->getContentScale(), 2.f) << outside;
        EXPECT_EQ(view->innerContainerSize(), pf::Size(2560, 2272)) << outside;
    }
}

TEST_F(FieldTest, APinchStepPastTheLimitsIsDroppedWholeAndTheZoomIsSavedAfterEachStep) {
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    EdenScrollView* view = eden->getScrollView();
    ASSERT_EQ(view->innerPosition(), pf::Point(-960, -568));
    touch(pf::TouchPhase::Began, 1, pf::Point(270, 568));
    touch(pf::TouchPhase::Began, 2, pf::Point(370, 568));
    // 100 → 150 apart: 2 × 1.5 = 3, the upper limit itself. The content point under the
    // fingers' new middle (345, 568) stays there, then the middle's move (25, 0) pans.
    touch(pf::TouchPhase::Moved, 2, pf::Point(420, 568));
    EXPECT_FLOAT_EQ(view->getContentScale(), 3.f);
    // For x: the point under 345 lies 345 + 960 = 1305 into the content, and at 1957.5 after
    // zooming by 1.5. Keeping it in place puts the container at 345 - 1957.5 = -1612.5, and the
    // pan of 25 gives -1587.5.
    EXPECT_FLOAT_EQ(view->innerPosition().x, -1587.5f);
    EXPECT_FLOAT_EQ(view->innerPosition().y, -1704.f);
    // Read while both fingers are still down: the saved zoom follows the gesture and does not wait
    // for its end.
    EXPECT_FLOAT_EQ(EdenSceneDataManager::getInstance()->getFieldScale(), 3.f);
    // 150 → 200 would be 4: dropped; the next step is judged from 3 again.
    touch(pf::TouchPhase::Moved, 2, pf::Point(470, 568));
    EXPECT_FLOAT_EQ(view->getContentScale(), 3.f);
    touch(pf::TouchPhase::Moved, 2, pf::Point(445, 568));
    // The fingers went from 200 to 175 apart, so 3 × 0.875 = 2.625. The dropped step therefore
    // still moves the reference distance: measured from the old 150, the result would be 3.5 and
    // out of range again.
    EXPECT_FLOAT_EQ(view->getContentScale(), 2.625f);
    EXPECT_FLOAT_EQ(EdenSceneDataManager::getInstance()->getFieldScale(), 2.625f);
    touch(pf::TouchPhase::Ended, 2, pf::Point(445, 568));
    touch(pf::TouchPhase::Ended, 1, pf::Point(270, 568));
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->getPinchRecognizer()->getStatus() == GestureRecognizer::kStatusChanged);
}

TEST_F(FieldTest, ZoomAndScrollSurviveATripToTheBattleAndARestoredZoomOutsideTheLimitsIsNotApplied) {
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    eden->getScrollView()->setContentScale(2.5f);
    // Setting the scale directly involves no fingers, so the pinch callback is called by hand to
    // store the 2.5 that the next garden reads.
    eden->onPin(eden->getScrollView());
    eden->getScrollView()->jumpToPercentX(30.f);
    eden->onCenter_FooterNodeDelegate();
    steps(2);
    EdenScene* again = enter(2);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->getScrollView()->getContentScale(), 2.5f);
    EXPECT_NEAR(again->getScrollView()->percentX(), 30.f, 0.01f);

    // 3.5 lies above the limit of 3. The new garden then opens at 1 with the base container,
    // neither clamped to 3 nor at the default 2.
    EdenSceneDataManager::getInstance()->setFieldScale(3.5f);
    EdenScene* third = enter(2);
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->getScrollView()->getContentScale(), 1.f);
    EXPECT_EQ(third->getScrollView()->innerContainerSize(), pf::Size(1280, 1136));
}

TEST_F(FieldTest, ScrollPercentIsZeroForAFieldNoWiderThanTheScreenAndStaysWithinZeroToHundred) {
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    EdenScrollView* view = eden->getScrollView();
    view->jumpToPercentX(100.f);
    EXPECT_FLOAT_EQ(EdenSceneDataManager::getInstance()->getFieldPercentHorizontal(), 100.f);
    // At 2x the container is 2560 wide on a 640 screen, so x runs from 0 to -1920. -5000 would be
    // about 260 percent; the saved value has to stop at 100.
    view->setInnerPosition(pf::Point(-5000, view->innerPosition().y));
    eden->onScrolling();
    EXPECT_FLOAT_EQ(EdenSceneDataManager::getInstance()->getFieldPercentHorizontal(), 100.f);
    // A field as narrow as the screen: nothing to scroll, 0 rather than a division by zero.
    view->setContentScale(1.f);
    view->setInnerContainerSize(pf::Size(640, 1136));
    view->setInnerPosition(pf::Point(0, 0));
    eden->onScrolling();
    const float saved = EdenSceneDataManager::getInstance()->getFieldPercentHorizontal();
    EXPECT_FLOAT_EQ(saved, 0.f);
}

TEST_F(FieldTest, ATapReachesTheFirstVisibleFacilityUnderItByName) {
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    EdenFieldLayer* f = eden->getField();
    Recorder recorder;
    f->setDelegate(&recorder);
    struct Tap {
        pf::Point at;  // field coordinates
        bool taken;
        std::string call;
    };
    // Points are in the field's own units. FrameTest finds the field at scale 0.5 in a base
    // container of 1280 × 1136, which is why x goes well beyond 1280 here.
    const std::vector<Tap> taps = {
        {{1000, 1100}, true, "tree 2"},
        {{250, 1100}, true, "tree 0"},
        {{1800, 800}, true, "stone"},
        {{2250, 800}, true, "news"},
        {{400, 800}, true, "shop"},
        {{1450, 800}, true, "gacha"},
        {{1100, 800}, true, "fridge"},
        {{1700, 1500}, true, "angel_trainer"},
        {{600, 1500}, true, "angel_farm"},
        {{1500, 1150}, true, "buy 0"},
        {{1410, 1250}, false, ""},  // a machine not bought, outside "add"
        {{10, 10}, false, ""},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.call);
        recorder.calls.clear();
        EXPECT_EQ(f->onTap(t.at), t.taken);
        // The whole list is compared, so an extra call fails too. A row with an empty string
        // stands for no call at all, hence an empty vector and not one holding "".
        EXPECT_EQ(recorder.calls, t.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.call});
    }
    // Invisible facilities are passed over; a visible one without a handler is taken silently.
    f->getTouchObjects()->childByName("stone")->setVisible(false);
    recorder.calls.clear();
    EXPECT_FALSE(f->onTap({1800, 800}));
    pf::Node* bench = pf::Node::create();
    bench->setContentSize(pf::Size(100, 100));
    bench->setPosition(10, 10);
    bench->setName("bench");
    f->getTouchObjects()->addChild(bench);
    EXPECT_TRUE(f->onTap({20, 20}));
    EXPECT_TRUE(recorder.calls.empty());

    // A bought machine counts inside its picture; while the building is upgraded the tap is
    // taken and nothing is called.
    LevelUpDataManager::empty(0);
    // The slot's state is kept in LevelUpDataManager, apart from the field, so the field is
    // refreshed before the tap. The point tapped is the one that missed in the table.
    f->refreshLevelUpMachine();
    EXPECT_TRUE(f->onTap({1410, 1250}));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"machine 0"});
    recorder.calls.clear();
    user()->setConstructionTrainer();
    f->refreshLevelUpMachine();
    EXPECT_TRUE(f->onTap({1410, 1250}));
    EXPECT_TRUE(recorder.calls.empty());
    // The recorder lives on this test's stack, while the field belongs to the scene. Handing the
    // delegate back to the scene keeps the field from calling a destroyed object.
    f->setDelegate(eden);
}

TEST_F(FieldTest, TwoWaitsEndingInOneSecondRefreshTheMachinesOnce) {
    user()->addHasCharaId(11, ConstEnum::CharaGrade(1));
    user()->addHasCharaId(12, ConstEnum::CharaGrade(1));
    // Both slots are emptied before a wait is started in them. The waits start back to back, so
    // one jump of the clock ends them together.
    LevelUpDataManager::empty(0);
    LevelUpDataManager::empty(1);
    LevelUpDataManager::start(0, 11);
    LevelUpDataManager::start(1, 12);
    EdenScene* eden = enterCounting();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getLevelUpMachineLayer(0)->getStatus(), 3);
    const int before = field->refreshes;
    advanceClock(3600);
    seconds(1.1);
    // Two finished waits, one refresh: a refresh per slot would give before + 2.
    EXPECT_EQ(field->refreshes, before + 1);
    for (int slot : {0, 1}) {
        EXPECT_EQ(LevelUpDataManager::getStatus(slot), 4);
        EXPECT_EQ(field->getLevelUpMachineLayer(slot)->getStatus(), 4);
        EXPECT_EQ(textOf(field->getLevelUpMachineLayer(slot)->getRestTimeText()), "完了");
    }
    (void)eden;
}

TEST_F(FieldTest, ListenersAndTheTimerAreNotDoubledByReturnsFromThePushedScreen) {
    EdenScene* eden = enterCounting();
    ASSERT_NE(field, nullptr);
    for (int trip = 0; trip < 3; ++trip) {
        eden->onTapStone();
        seconds(0.6);
        pf::Stage::instance().popScene();
        steps(2);
    }
    const int before = field->refreshes;
    user()->addApple(1);
    // Adding an apple makes the field refresh through its listener. One listener gives one
    // refresh; had each of the three returns added another, the count would be before + 4.
    EXPECT_EQ(field->refreshes, before + 1);
    EXPECT_TRUE(field->isScheduled(EdenFieldLayer::kStatusTimerKey));
}

TEST_F(FieldTest, AFinishedConstructionIsMarkedAndShowsDoneAtHundred) {
    user()->setConstructionFridge();
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    FridgeLayer* fridge = eden->getField()->getFridgeLayer();
    EXPECT_EQ(textOf(fridge->getTimeText()), "30分");
    EXPECT_TRUE(fridge->getLoadingContainer()->isVisible());
    // 1800 seconds is the whole of the 30 minutes shown above, so the clock lands on the end of
    // the wait itself. The second that follows lets the timer notice it and set status 2.
    advanceClock(1800);
    seconds(1.1);
    EXPECT_EQ(user()->getConstructionStatusFridge(), 2);
    EXPECT_EQ(textOf(fridge->getTimeText()), "完了");
    EXPECT_FLOAT_EQ(dynamic_cast<pf::Progressive*>(fridge->getLoadingBar())->percent(), 100.f);
}

TEST_F(FieldTest, WhileTheFarmIsUpgradedTheTreesShowTheSiteAndBearNothing) {
    user()->setConstructionFarm();
    // Started 3000 seconds ago, far beyond the 600 that FrameTest calls ripe, so it is the upgrade
    // and not a young tree that keeps the fruit away.
    TreeDataManager::setStartTime(0, now() - 3000);
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    TreeLayer* tree = eden->getField()->getTreeLayer(0);
    EXPECT_EQ(tree->getStatus(), 3);
    EXPECT_FALSE(tree->childByName("body")->isVisible());
    EXPECT_TRUE(tree->childByName("construction")->isVisible());
    seconds(2.1);
    // More than two seconds of timer steps have gone by and the bear step is still -1, so the
    // timer does not start the fruit while the site stands.
    EXPECT_EQ(tree->getBearStep(), -1);
    EXPECT_TRUE(eden->getField()->getFarmConstructionAngelLayer()->getTimeText()->isVisible());
}

TEST_F(FieldTest, BadgesShowAndPlayExactlyWhenNotBuildingAndBelowTheGodRowsLevel) {
    struct Case {
        int level;
        bool building;
        bool shown;
    };
    // The god row of level 1 allows facility level 3.
    const std::vector<Case> cases = {{1, false, true}, {2, false, true}, {3, false, false}, {1, true, false}};
    // Levels 2 and 3 sit on the two sides of the limit: at 3 itself the badge is gone. The last
    // case repeats level 1 with a building site, so the site alone must hide it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.building ? " building" : ""));
        user()->setFarmLevel(c.level);
        // Ends a site left by an earlier case, as the user data outlasts the scene; the next line
        // puts one up where the case wants it.
        user()->complateConstructionFarm();
        if (c.building) user()->setConstructionFarm();
        EdenScene* eden = enter(2);
        ASSERT_NE(eden, nullptr);
        auto* badge = dynamic_cast<BatchNode*>(eden->getField()->childByName("batch_farm"));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.shown);
        ASSERT_NE(badge->getTimeline(), nullptr);
        EXPECT_EQ(badge->getTimeline()->isPlaying(), c.shown);
    }
}

TEST_F(FieldTest, AClockTurnedBackNeverShowsMoreThanTheWholeWaitNorCostsMore) {
    user()->setConstructionTrainer();
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    ConstructionAngelLayer* angel = eden->getField()->getTrainerConstructionAngelLayer();
    EXPECT_EQ(textOf(angel->getTimeText()), "2時間");
    // A day back puts the start 86400 seconds in the future: taken as it is, 26 hours would
    // remain. The timer step moves the start to now, which brings back the full 2 hours.
    advanceClock(-86400);
    seconds(1.1);
    EXPECT_EQ(textOf(angel->getTimeText()), "2時間");
    EXPECT_EQ(user()->getStartTimeConstructionTrainer(), now());
    // With the start at now, the whole 7200 seconds are left, for 60 crystals. The question is
    // read and not answered, so the last two arguments stay empty.
    eden->shortenTime(user()->getStartTimeConstructionTrainer(), 7200.f, {}, {});
    ASSERT_EQ(questions(eden).size(), 1u);
    EXPECT_EQ(questionText(questions(eden)[0]), "60クリスタルを使用して\n時間を短縮しますか？");
}

// A device clock before 1970 reads as 1970: the trees' starts are not written again every
// second (each write is a flush), and the fault is said once.
TEST_F(FieldTest, AClockBeforeTheEpochReadsAsTheEpochOnce) {
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    pf::Clock::instance().setWall(-100.0 * 365 * 86400);
    pf::Trace::instance().clear();
    seconds(1.1);
    // The baseline is taken after the first timer step, leaving room for one correction of the
    // starts; the five seconds after it may add no flush.
    const int flushes = pf::testing::storeFlushCount();
    seconds(5);
    EXPECT_EQ(pf::testing::storeFlushCount(), flushes);
    for (int tree = 0; tree < TreeDataConst::MaxCount; ++tree)
        EXPECT_EQ(TreeDataManager::getStartTime(tree), 0) << tree;
    EXPECT_EQ(pf::Trace::instance().channel("warn.clock_before_epoch").size(), 1u);
}

}  // namespace
