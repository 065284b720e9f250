// The facility nodes of the field: picture numbers, the machine's statuses, the life in a
// machine, the bubble and the smoke, the storehouse, the trees and the apple counter.
#include <string>
#include <vector>

#include "Garden/FacilityVisual.h"
#include "Garden/FridgeLayer.h"
#include "Garden/HasAppleNode.h"
#include "Garden/LevelUpMachineLayer.h"
#include "Garden/TreeLayer.h"
#include "GardenFixture.h"
#include "Manager/LevelUpDataManager.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"

namespace {

using garden_test::GardenTest;

// The tests take one facility at a time out of the field file and drive it directly; the test of
// wrong saved statuses enters the whole screen instead.
class FacilityTest : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        // The screen's creation registers the readers of every garden node.
        pf::SceneLoader::registerReader("EdenSceneReader", EdenSceneReader::getInstance);
        // The created scene isn't kept, as just the registration made on the way is wanted.
        // Without it the load in facility would lack the readers for its nodes.
        ASSERT_NE(EdenScene::create(), nullptr);
    }
    // One facility of the field file, on screen by itself.
    template <class T>
    T* facility(const std::string& name) {
        // The file is loaded afresh for each call, so taking a node out of it doesn't affect the
        // next facility. An unknown name gives null.
        pf::Node* file = pf::SceneLoader::load("nodes/eden/EdenFieldLayer.csb");
        pf::Node* node = file ? file->childByName("touch_objects")->childByName(name) : nullptr;
        if (node == nullptr) return nullptr;
        // Taking the node from its parent drops the parent's reference, which could destroy it.
        // The extra reference bridges the gap until the node is on show, and is given back right
        // after.
        node->retain();
        node->removeFromParent();
        show(node);
        node->release();
        // A node of another class also gives null, so the callers' null check covers a wrong type
        // as well as a wrong name.
        return dynamic_cast<T*>(node);
    }
};

TEST_F(FacilityTest, PictureNumberCoversTwoLevelsEachAndStopsAtFive) {
    // The picture is (level + 1) / 2 in whole numbers, held between 1 and 5: level 7 gives 4,
    // level 9 gives 5, level 0 is raised to 1, and level 99, which would give 50, is cut to 5.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 1}, {2, 1}, {3, 2},  {4, 2}, {5, 3},
                                                    {7, 4}, {8, 4}, {9, 5}, {10, 5}, {99, 5}};
    for (const auto& [level, picture] : cases) EXPECT_EQ(facilityVisualNumber(level, 2), picture) << level;
    auto* machine = facility<LevelUpMachineLayer>("levelup_machine_0");
    ASSERT_NE(machine, nullptr);
    machine->setLevel(7);
    EXPECT_EQ(machine->getMachinePicture()->name(), "LevelUpMachine4");
    ASSERT_NE(machine->getSmokeTimeline(), nullptr);
    // The smoke is ready but silent after a level change; it waits for the machine's own event.
    EXPECT_FALSE(machine->getSmokeTimeline()->isPlaying());
    // The field sets the level at every refresh: the same level keeps the picture it shows.
    pf::Node* shown = machine->getMachinePicture();
    machine->setLevel(7);
    EXPECT_EQ(machine->getMachinePicture(), shown);
    // A single child shows that the old picture was replaced and not covered by another. The same
    // holds after the change to level 9 below.
    EXPECT_EQ(machine->getBodyNode()->childByName("container")->childCount(), 1u);
    machine->setLevel(9);
    ASSERT_NE(machine->getMachinePicture(), nullptr);
    EXPECT_EQ(machine->getMachinePicture()->name(), "LevelUpMachine5");
    EXPECT_EQ(machine->getBodyNode()->childByName("container")->childCount(), 1u);
}

TEST_F(FacilityTest, MachineStatusesSetTheirPiecesAndTheSameStatusTwiceDoesNothing) {
    auto* machine = facility<LevelUpMachineLayer>("levelup_machine_0");
    ASSERT_NE(machine, nullptr);
    machine->setLevel(1);
    pf::Node* body = machine->getBodyNode();
    pf::Node* add = machine->getAddNode();
    pf::Node* site = machine->getConstructionNode();
    pf::Particles* particles = machine->getParticleStandby();
    ASSERT_TRUE(body && add && site && particles);

    // Straight from construction to done: the text and the particles, no visibility change.
    particles->stop();
    // The particles were stopped just before, so finding them active afterwards shows that this
    // status started them.
    machine->setStatus(4);
    EXPECT_EQ(textOf(machine->getRestTimeText()), "完了");
    EXPECT_TRUE(particles->isActive());
    EXPECT_TRUE(particles->isVisible());
    EXPECT_TRUE(body->isVisible());
    EXPECT_FALSE(add->isVisible());
    EXPECT_FALSE(site->isVisible());

    // The visibility expected for one status. The loading value is compared for statuses 2 and 3
    // alone and means nothing in the other rows.
    struct Row {
        int status;
        bool body, add, site, loading;
    };
    // The rows build on each other, as the machine goes from one status straight to the next. No
    // two neighbours are equal, because a repeated status would be ignored.
    const std::vector<Row> rows = {
        {5, false, false, true, false}, {6, false, false, false, false}, {1, false, true, false, false},
        {3, true, false, false, true},  {2, true, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.status);
        // Hidden by hand before each change, so that in status 3 the machine must show it itself,
        // and in status 2 must leave it hidden.
        machine->getContainerLoadingNode()->setVisible(false);
        machine->setStatus(r.status);
        EXPECT_EQ(body->isVisible(), r.body);
        EXPECT_EQ(add->isVisible(), r.add);
        EXPECT_EQ(site->isVisible(), r.site);
        if (r.status == 2 || r.status == 3) {
            EXPECT_EQ(machine->getContainerLoadingNode()->isVisible(), r.loading);
        }
        // The particles are still running from status 4 when the first row starts, so leaving that
        // status has to both hide and stop them.
        EXPECT_FALSE(particles->isVisible());
        EXPECT_FALSE(particles->isActive());
    }
    // The last row left the machine in status 2. Hiding the body by hand and setting 2 again shows
    // that a repeat returns without touching the pieces.
    body->setVisible(false);
    machine->setStatus(2);
    EXPECT_FALSE(body->isVisible());
}

TEST_F(FacilityTest, TheLifeInAMachineFitsSeventyByHundredStandingOnItsBottomMiddle) {
    // One picture is limited by its width and one by its height, and both come to the same scale:
    // 140 by 100 gives min(70/140, 100/100) = 0.5, and 100 by 200 gives min(70/100, 100/200) =
    // 0.5.
    writePicture("images/chara/91/body.png", 140, 100);
    writePicture("images/chara/92/body.png", 100, 200);
    auto* machine = facility<LevelUpMachineLayer>("levelup_machine_0");
    ASSERT_NE(machine, nullptr);
    machine->setLevel(1);
    machine->setStatus(2);
    for (int id : {91, 92}) {
        SCOPED_TRACE(id);
        machine->setSkillUpChara(id);
        // Putting a life in changes the status as well, from 2 to 3, without a separate call.
        EXPECT_EQ(machine->getStatus(), 3);
        pf::Node* holder = machine->getContainerCharaNode();
        // On the second turn the first life must have been taken out, or there would be two.
        ASSERT_EQ(holder->childCount(), 1u);
        pf::Node* life = holder->children().front();
        EXPECT_FLOAT_EQ(life->scale(), 0.5f);
        EXPECT_EQ(life->anchor(), pf::Point(0.5f, 0.f));
    }
    // A life without a picture leaves the machine empty of one.
    machine->setSkillUpChara(93);
    // The life from the turn before is removed even though nothing can take its place.
    EXPECT_EQ(machine->getContainerCharaNode()->childCount(), 0u);
}

TEST_F(FacilityTest, TheBubbleIsNotRestartedAndTheSmokeEventPlaysTheSmokeOnce) {
    auto* machine = facility<LevelUpMachineLayer>("levelup_machine_0");
    ASSERT_NE(machine, nullptr);
    machine->setLevel(1);
    machine->showCanLevelUpFukidashi();
    pf::Node* can = machine->getBodyNode()->childByName("can");
    // The action is kept to be compared by address after 30 frames: a restart would put a
    // different action under the same tag, and the bubble would jump.
    pf::Action* first = can->actionByTag(LevelUpMachineLayer::kCanLevelUpTag);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(can->isVisible());
    steps(30);
    machine->showCanLevelUpFukidashi();
    EXPECT_EQ(can->actionByTag(LevelUpMachineLayer::kCanLevelUpTag), first);
    machine->hideCanLevelUpFukidashi();
    EXPECT_FALSE(can->isVisible());
    // Hiding also ends the animation, so a hidden bubble has nothing left running.
    EXPECT_EQ(can->runningActionCount(), 0u);

    // The machine's own loop fires "smoke" at frame 60: the smoke plays its 30 frames once.
    pf::Timeline* smoke = machine->getSmokeTimeline();
    ASSERT_NE(smoke, nullptr);
    // The 30 steps above count too. This makes about 40 frames, short of 60; the next 25 bring it
    // to about 65, inside the smoke's 30 frames; the last 40 reach about 105, past its end near
    // 90.
    steps(10);
    EXPECT_FALSE(smoke->isPlaying());
    steps(25);
    EXPECT_TRUE(smoke->isPlaying());
    steps(40);
    EXPECT_FALSE(smoke->isPlaying());
}

TEST_F(FacilityTest, AMachineStatusOutsideOneToFourOrALifeNotOwnedShowsAnEmptyMachine) {
    // The odd values are saved before the screen is entered, so the field meets them while it sets
    // up its machines. Slot 0 has a status out of range, slot 1 a working machine whose life the
    // player doesn't own.
    LevelUpDataManager::setStatus(0, LevelUpDataConst::Status(7));
    LevelUpDataManager::setStatus(1, LevelUpDataConst::Working);
    LevelUpDataManager::setLevelUpChara(1, 55);
    EdenScene* eden = enter(2);
    ASSERT_NE(eden, nullptr);
    // Both cases fall back to status 2, the machine without a life.
    for (int slot : {0, 1}) EXPECT_EQ(eden->getField()->getLevelUpMachineLayer(slot)->getStatus(), 2) << slot;
    EXPECT_EQ(LevelUpDataManager::getStatus(0), 7);  // nothing saved is changed
    EXPECT_TRUE(pf::Trace::instance().has("warn.garden_machine", "slot 0 has status 7"));
    EXPECT_TRUE(pf::Trace::instance().has("warn.garden_machine", "holds life 55"));
}

TEST_F(FacilityTest, StorehouseSiteAndTreePicturesFollowTheirStatus) {
    auto* fridge = facility<FridgeLayer>("fridge");
    ASSERT_NE(fridge, nullptr);
    // The storehouse follows the same two-levels-a-picture rule as the machine: level 9 shows
    // number 5.
    fridge->setLevel(9);
    EXPECT_EQ(fridge->getPictureNumber(), 5);
    EXPECT_EQ(fridge->childByName("body")->children().front()->name(), "Fridge5");
    fridge->setConstruction();
    EXPECT_FALSE(fridge->childByName("body")->isVisible());
    EXPECT_TRUE(fridge->childByName("construction")->isVisible());
    EXPECT_TRUE(fridge->getLoadingContainer()->isVisible());
    // This writes the finished text while the site is still up; bringing the body back takes the
    // separate call below.
    fridge->drawComplate();
    EXPECT_EQ(textOf(fridge->getTimeText()), "完了");
    fridge->removeConstruction();
    EXPECT_TRUE(fridge->childByName("body")->isVisible());
    EXPECT_FALSE(fridge->getLoadingContainer()->isVisible());

    auto* tree = facility<TreeLayer>("tree_1");
    ASSERT_NE(tree, nullptr);
    struct Row {
        int status;
        bool body, site;
    };
    for (const Row& r : std::vector<Row>{{1, false, false}, {2, true, false}, {3, false, true}}) {
        tree->setStatus(r.status);
        EXPECT_EQ(tree->childByName("body")->isVisible(), r.body) << r.status;
        EXPECT_EQ(tree->childByName("construction")->isVisible(), r.site) << r.status;
    }
    // Same check as for the machine: with the site hidden by hand, setting status 3 again must not
    // bring it back.
    tree->childByName("construction")->setVisible(false);
    tree->setStatus(3);
    EXPECT_FALSE(tree->childByName("construction")->isVisible());

    pf::Node* apples = tree->getAppleContainer();
    ASSERT_NE(apples, nullptr);
    // There are five apples to show, so step 3 shows three and step 7 stops at five.
    for (int step : {0, 3, 7}) {
        tree->setBearStep(step);
        int shown = 0;
        for (int i = 0; i < 5; ++i) shown += apples->childByName("apple_" + std::to_string(i))->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, std::min(step, 5)) << step;
    }
    tree->cropApple();
    // The step was 7 from the last turn of the loop, so the 0 comes from the harvest.
    EXPECT_EQ(tree->getBearStep(), 0);
}

TEST_F(FacilityTest, AppleCounterGroupsItsNumbersAndBouncesTwice) {
    pf::Node* screen = pf::SceneLoader::load("scenes/EdenScene.csb");
    ASSERT_NE(screen, nullptr);
    auto* counter = dynamic_cast<HasAppleNode*>(screen->childByName("has_apple_node"));
    ASSERT_NE(counter, nullptr);
    counter->retain();
    counter->removeFromParent();
    show(counter);
    counter->release();
    counter->drawMax(1500);
    // The current number may be above the maximum; it is shown as given and not cut to 1,500.
    counter->drawCurrent(12345);
    EXPECT_EQ(textOf(counter->childByName("max_text")), "MAX 1,500");
    EXPECT_EQ(textOf(counter->childByName("current_text")), "12,345");
    // No draw call follows: the counter picks up the change from the user data by itself and shows
    // the stored total in place of the number drawn by hand.
    user()->addApple(7);
    EXPECT_EQ(textOf(counter->childByName("current_text")), "7");

    pf::Node* icon = counter->childByName("apple");
    counter->doAddAnimation();
    // Each half of a bounce takes 6 frames, up to 1.5 and back to 1.0, so two bounces fill these
    // 24 steps.
    steps(6);
    EXPECT_FLOAT_EQ(icon->scale(), 1.5f);
    steps(6);
    EXPECT_FLOAT_EQ(icon->scale(), 1.0f);
    steps(6);
    EXPECT_FLOAT_EQ(icon->scale(), 1.5f);
    steps(6);
    EXPECT_FLOAT_EQ(icon->scale(), 1.0f);
    // Nothing may keep running after the second bounce, which rules out a third one or an endless
    // repeat.
    EXPECT_EQ(icon->runningActionCount(), 0u);
}

}  // namespace
