// The harvest: a tap on a ripe tree sends five apples to the counter and, half a second
// later, picks what the storehouse has room for.
#include <string>
#include <vector>

#include "Garden/HasAppleNode.h"
#include "Garden/TreeLayer.h"
#include "GardenFixture.h"
#include "Manager/TreeDataManager.h"
#include "scene/Sprite.h"

namespace {

using garden_test::GardenTest;

// A tree's crop follows from its start time: with the fixture's tables it bears one apple a minute
// and stops at 10, so a start 600 s ago means a full tree. Animation runs by frames instead, 60 to
// the second, which is why the tests step frames to land the apples.
class HarvestTest : public GardenTest {
protected:
    // The sprites flying to the counter.
    static int flyingApples(EdenScene* eden) {
        // Looks at direct children only and counts any sprite there, so it holds as long as the
        // garden screen keeps no other sprite at that level.
        int n = 0;
        for (pf::Node* child : eden->children())
            if (dynamic_cast<pf::Sprite*>(child) != nullptr) ++n;
        return n;
    }
};

TEST_F(HarvestTest, ARipeTreeSendsFiveApplesAndHalfASecondLaterFillsTheCounter) {
    TreeDataManager::setStartTime(2, now() - 600);  // full: 10 apples
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    auto* counter = dynamic_cast<HasAppleNode*>(eden->childByName("has_apple_node"));
    TreeLayer* tree = eden->getField()->getTreeLayer(2);
    EXPECT_EQ(tree->getBearStep(), 5);
    EXPECT_EQ(textOf(counter->childByName("max_text")), "MAX 500");

    eden->onTapTree(2);
    EXPECT_EQ(effectsPlayed("click.mp3"), 1);
    EXPECT_EQ(flyingApples(eden), 5);
    steps(2);
    // Sprite i waits i × 0.1 s: only the first has begun to grow.
    int growing = 0;
    for (pf::Node* child : eden->children())
        if (dynamic_cast<pf::Sprite*>(child) != nullptr && child->scale() > 0) ++growing;
    EXPECT_EQ(growing, 1);
    EXPECT_EQ(effectsPlayed("apple.mp3"), 0);
    // With the 2 frames above this makes 32 since the tap, just past the 30 of the half second.
    seconds(0.5);
    EXPECT_EQ(effectsPlayed("apple.mp3"), 1);
    EXPECT_EQ(user()->getHasApple(), 10);
    EXPECT_EQ(textOf(counter->childByName("current_text")), "10");
    EXPECT_EQ(tree->getBearStep(), 0);
    // An emptied tree starts bearing again from the moment of the harvest, not of the tap.
    EXPECT_EQ(TreeDataManager::getStartTime(2), now());
    seconds(1.0);
    EXPECT_EQ(flyingApples(eden), 0);
    EXPECT_EQ(eden->childByName("has_apple_node")->childByName("apple")->runningActionCount(), 0u);
}

TEST_F(HarvestTest, ASecondTapWithinTheHalfSecondAddsNothingButStillSoundsAndBounces) {
    TreeDataManager::setStartTime(0, now() - 600);
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    eden->onTapTree(0);
    steps(10);
    eden->onTapTree(0);
    // 34 frames after the first tap but only 24 after the second, so just the first harvest has
    // landed.
    seconds(0.4);
    EXPECT_EQ(user()->getHasApple(), 10);
    const int64_t restarted = TreeDataManager::getStartTime(0);
    // Without this jump a start time wrongly rewritten by the second landing could equal the old
    // one. 30 s is also too short for a new apple.
    advanceClock(30);
    seconds(0.3);
    EXPECT_EQ(effectsPlayed("apple.mp3"), 2);
    EXPECT_EQ(user()->getHasApple(), 10);
    EXPECT_EQ(TreeDataManager::getStartTime(0), restarted);
}

TEST_F(HarvestTest, NothingBorneOrAFarmBeingUpgradedDoesNothingButTheClick) {
    // Half the minute one apple needs, so the tree bears 0.
    TreeDataManager::setStartTime(1, now() - 30);
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    eden->onTapTree(1);
    seconds(0.6);
    EXPECT_EQ(effectsPlayed("click.mp3"), 1);
    EXPECT_EQ(effectsPlayed("apple.mp3"), 0);
    user()->setConstructionFarm();
    TreeDataManager::setStartTime(1, now() - 600);
    eden->onTapTree(1);
    seconds(0.6);
    // The count runs over the whole test, so staying at 1 means the tap during the upgrade did not
    // even click.
    EXPECT_EQ(effectsPlayed("click.mp3"), 1);
    EXPECT_EQ(user()->getHasApple(), 0);
}

TEST_F(HarvestTest, WhatDoesNotFitStaysOnTheTreeAndTheFullStorehouseIsShown) {
    const std::string full = "食料庫がいっぱいです\n食料庫のレベルを上げて貯蓄数を大きくしましょう";
    user()->setApple(496);                           // room for 4
    TreeDataManager::setStartTime(0, now() - 3000);  // 10 borne, filled long ago
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    eden->onTapTree(0);
    // There is still room for 4, so the tap itself is accepted; the error comes only when the
    // apples land.
    EXPECT_EQ(errorShown(eden), "");
    seconds(0.55);
    EXPECT_EQ(user()->getHasApple(), 500);
    EXPECT_EQ(errorShown(eden), full);
    // Six stay: the tree went back 6/10 of the 600 s it takes to fill.
    EXPECT_EQ(TreeDataManager::getBearApple(0), 6);
    // The time beyond the full 600 s is dropped: 6 apples left are worth 6 × 60 = 360 s.
    EXPECT_EQ(TreeDataManager::getStartTime(0), now() - 360);
    seconds(1.1);
    EXPECT_EQ(eden->getField()->getTreeLayer(0)->getBearStep(), 3);
    // The next tap is refused at once.
    const int apples = effectsPlayed("apple.mp3");
    eden->onTapTree(0);
    EXPECT_EQ(errorShown(eden), full);
    seconds(0.6);
    EXPECT_EQ(effectsPlayed("apple.mp3"), apples);
    EXPECT_EQ(TreeDataManager::getBearApple(0), 6);
}

TEST_F(HarvestTest, RoomIsMeasuredWhenTheApplesArriveNotAtTheTap) {
    user()->setApple(480);
    TreeDataManager::setStartTime(0, now() - 600);
    EdenScene* eden = enter(12);
    ASSERT_NE(eden, nullptr);
    eden->onTapTree(0);
    // 480 + 15 = 495, so 5 of the 10 apples fit and 5 stay, although all 10 would have fitted at
    // the tap.
    user()->addApple(15);  // 5 of room left when the apples land
    seconds(0.55);
    EXPECT_EQ(user()->getHasApple(), 500);
    EXPECT_EQ(TreeDataManager::getBearApple(0), 5);
}

}  // namespace
