// The garden's tutorial: the steps of routes 7 to 12 and the one-time explanations after it.
#include <string>
#include <vector>

#include "Framework/SimpleModalLayer.h"
#include "Garden/EdenFieldLayer.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/TreeDataManager.h"
#include "garden/GardenFixture.h"
#include "scene/SpriteFrames.h"
#include "tutorial/GuideReader.h"

namespace garden_test {
namespace {

using tutorial_test::guideOn;
using tutorial_test::readGuide;

// Each test sets the tutorial state around an entry into the garden, then reads the guide with
// readGuide, which taps through the lines and steps 60 more frames. Checks placed after it
// therefore see the result of the step, not a balloon still sliding out.
class GardenTutorialTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        // The game loads the shared sheet at launch; the spotlight holes are its frames.
        pf::SpriteFrames::instance().addSheet("images/common/common.plist");
    }
    void TearDown() override {
        // The frames sit in a singleton that outlives the fixture, so without this the sheet would
        // still be registered when the next test starts.
        pf::SpriteFrames::instance().removeAll();
        GardenTest::TearDown();
    }
    static TutorialManager* state() { return TutorialManager::getInstance(); }
    EdenScene* enterAt(int route) {
        // The route has to be in place before enter(), because the tests look at what the scene
        // does with it on arrival.
        state()->setCurrentRoute(route);
        return enter();
    }
    // Gives null both when there is no field and when the field has no arrow, so a null result
    // does not tell the two apart.
    static pf::Node* fieldArrow(EdenScene* eden) {
        return eden->getField() != nullptr ? eden->getField()->childByTag(EdenFieldLayer::kTagArrow) : nullptr;
    }
};

TEST_F(GardenTutorialTest, TheGardenAtRouteSevenRipensTheFirstTreeAndPointsAtIt) {
    // A start time is written first so that the 100 read after entry shows that the garden
    // replaced it. Such an early start makes the elapsed time long enough for a ripe tree.
    TreeDataManager::setStartTime(0, now());
    EdenScene* eden = enterAt(7);
    ASSERT_NE(eden, nullptr);
    EXPECT_EQ(TreeDataManager::getStartTime(0), 100);
    EXPECT_FALSE(eden->getFooter()->isVisible());
    // The arrow is checked on both sides of readGuide: absent while the lines are up, present once
    // they are read.
    EXPECT_EQ(fieldArrow(eden), nullptr);
    EXPECT_EQ(readGuide(eden), (std::vector<std::string>{
                                   "ここがエデンの園ですぅ",
                                   "ここでは生命をガチャで手に入れたり\n強くしたりできますぅ",
                                   "まずは木をタップして\nリンゴを回収してみてください～",
                                   "あ、フィールドをドラッグすると\n動きますからねぇ",
                               }));
    EXPECT_NE(fieldArrow(eden), nullptr);
    // Reading the lines does not move the route on; it is still 7 when the guide is gone.
    EXPECT_EQ(state()->currentRoute(), 7);
}

TEST_F(GardenTutorialTest, ThePriceMessageComesFirstAndTheGiftMachineAfterTheLines) {
    EdenScene* eden = enterAt(8);
    ASSERT_NE(eden, nullptr);
    // Route 8's own four lines are read away first, so the next readGuide starts on the guide that
    // follows the price message.
    EXPECT_EQ(readGuide(eden).size(), 4u);
    eden->showBuyTrainer_Tutorial();
    SimpleModalLayer* message = nullptr;
    for (pf::Node* child : eden->children())
        if (auto* m = dynamic_cast<SimpleModalLayer*>(child)) message = m;
    ASSERT_NE(message, nullptr);
    // The reference keeps the layer alive after the scene lets go of it; isClosing() and parent()
    // are still called on it further down.
    pf::Ref<SimpleModalLayer> keep(message);
    // The guide waits a second before it shows, the overlay already holds the touches.
    seconds(0.9);
    ASSERT_NE(guideOn(eden), nullptr);
    // An index of -1 means that no line has been shown yet: 0.9 seconds is just short of the wait.
    EXPECT_EQ(guideOn(eden)->shownIndex(), -1);
    const std::vector<std::string> lines = readGuide(eden);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "おや？クリスタルが足りないみたいですねぇ");
    EXPECT_EQ(lines[3], "完成したら覚醒マシーンを\nタップしてみてくださぃ");
    // The message may be caught while closing or already be detached, and both count as gone.
    EXPECT_TRUE(message->isClosing() || message->parent() == nullptr);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Empty);
    EXPECT_EQ(state()->currentRoute(), 9);
    EXPECT_NE(fieldArrow(eden), nullptr);  // route 9 points at the machine
}

TEST_F(GardenTutorialTest, TheThirdLineOfRouteTenEndsTheMachinesWait) {
    const int life = 11;
    user()->addHasCharaId(life, ConstEnum::CharaGrade(1));
    LevelUpDataManager::start(0, life);
    LevelUpDataManager::setStatus(0, LevelUpDataConst::Working);
    advanceClock(1);
    ASSERT_EQ(LevelUpDataManager::getRestSecondCharaLevelUp().size(), 1u);
    // Some waiting time must be left here, otherwise the empty list at the end would prove
    // nothing.
    EXPECT_GT(LevelUpDataManager::getRestSecondCharaLevelUp()[0], 0);
    EdenScene* eden = enterAt(10);
    ASSERT_NE(eden, nullptr);
    // With a limit of 2, readGuide notes the second line and stops before tapping it, so that
    // balloon stays up. The single tap below then brings the third line.
    const std::vector<std::string> lines = readGuide(eden, 2);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_GT(LevelUpDataManager::getRestSecondCharaLevelUp().size(), 0u);
    tutorial_test::tap(pf::Point(320, 400));
    tutorial_test::frames(1);
    ASSERT_NE(guideOn(eden), nullptr);
    EXPECT_EQ(guideOn(eden)->label()->string(), "今回はこれも特別サービスで\n時間短縮しますぅ");
    // This is checked one frame after the tap, with the third line still on screen, so the wait
    // ends when the line appears and not when the guide closes.
    EXPECT_TRUE(LevelUpDataManager::getRestSecondCharaLevelUp().empty());
}

TEST_F(GardenTutorialTest, RouteTwelveSendsThePlayerBackToTheBattleThroughTheCentreButton) {
    EdenScene* eden = enterAt(12);
    ASSERT_NE(eden, nullptr);
    EXPECT_TRUE(eden->getFooter()->isVisible());
    const std::vector<std::string> lines = readGuide(eden);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "下のボタンから先ほどの画面に戻りますぅ");
    // The route is already 13 here, while the dark overlay and the arrow still stand and lead the
    // player to the button.
    EXPECT_EQ(state()->currentRoute(), 13);
    EXPECT_NE(eden->getCurrentBlackClipping(), nullptr);
    pf::Node* arrow = eden->childByName("tutorial_arrow");
    ASSERT_NE(arrow, nullptr);
    const pf::Point centre = eden->getFooter()->getPosCenterBtn();
    EXPECT_NEAR(arrow->position().x, centre.x, 0.5f);
    EXPECT_NEAR(arrow->position().y, centre.y + 130.f, 13.f);  // it bobs up to 12 above its place
}

TEST_F(GardenTutorialTest, AfterTheTutorialTheGodAbilitiesComeFirstAndTheMissionsWait) {
    // The reset comes before the statuses are set, so that nothing left from earlier mixes with
    // them. Extras 5, 7, 8, 9 and 11 are marked done and 6 as under way, which leaves 10 as the
    // one that could wrongly start too.
    state()->debug_reset();
    state()->setCurrentRoute(16);
    for (int extra : {5, 7, 8, 9, 11}) state()->setDoneExtraStatus(extra);
    state()->setDoingExtraStatus(6);
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    // Extra 6 reaches 2 on entry, before a single line is read, and 10 stays at 0.
    EXPECT_EQ(state()->getExtraStatus(6), 2);
    EXPECT_EQ(state()->getExtraStatus(10), 0);
    EXPECT_NE(eden->getCurrentBlackClipping(), nullptr);
    EXPECT_EQ(readGuide(eden), (std::vector<std::string>{
                                   "神様をタップすると\n神の能力が見れますぅ",
                                   "神の能力のレベルアップは大変ですが\n強力なので頑張ってください～",
                               }));
    EXPECT_EQ(eden->getCurrentBlackClipping(), nullptr);
    EXPECT_EQ(eden->childByName("tutorial_arrow"), nullptr);
    // No guide follows in the same visit, so the explanation that waits does not start as soon as
    // this one ends.
    EXPECT_EQ(guideOn(eden), nullptr);
}

TEST_F(GardenTutorialTest, TheGodLevelLinesRunTheMachinesContinuationAfterwardsAndOnlyOnce) {
    EdenScene* eden = enter();
    ASSERT_NE(eden, nullptr);
    state()->debug_reset();
    state()->setCurrentRoute(16);
    int continued = 0;
    // The callback counts its runs: 0 while the guide is up, 1 after its three lines, and 2 when
    // the later call finds another guide on screen.
    eden->showGodLevel_Tutorial([&] { ++continued; });
    EXPECT_EQ(state()->getExtraStatus(11), 2);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(readGuide(eden).size(), 3u);
    EXPECT_EQ(continued, 1);
    // A second guide is never stacked on the first: the continuation runs at once.
    eden->showMission_Tutorial();
    eden->showGodLevel_Tutorial([&] { ++continued; });
    EXPECT_EQ(continued, 2);
    // The guide left on screen is still the mission one, so the second god level call did not
    // replace it.
    EXPECT_EQ(readGuide(eden, 1), (std::vector<std::string>{"デイリーミッションをご存知ですかぁ？"}));
}

}  // namespace
}  // namespace garden_test
