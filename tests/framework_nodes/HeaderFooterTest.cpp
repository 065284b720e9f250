// The header's counters, cap mark, listeners and bounces; the footer's buttons and badges.
#include "Core/GameApplication.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/DiamondNode.h"
#include "Framework/FooterNode.h"
#include "Framework/HeaderLayer.h"
#include "Manager/UserDataNotification.h"
#include "events/CustomEvents.h"
#include "framework_nodes/FrameworkNodesFixture.h"
#include "ui/Button.h"
#include "ui/Text.h"

using namespace framework_nodes;

namespace {

std::string text(pf::Node* root, const std::string& name) {
    auto* t = dynamic_cast<pf::ui::Text*>(root->childByName(name));
    return t != nullptr ? t->string() : "<none>";
}

class HeaderTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        pf::SceneLoader::registerReader("HeaderLayerReader", T_NodeReader<HeaderLayerReader, HeaderLayer>::getInstance);
        app.setupReaderObject();
        header = dynamic_cast<HeaderLayer*>(pf::SceneLoader::load("nodes/HeaderLayer.csb"));
        ASSERT_NE(header, nullptr);
        // The header sits at the top of the 1136 point screen, so a tap at height 1100 hits it and
        // one at 500 does not.
        header->setPosition(0, 1036);
    }
    pf::Node* part(const std::string& name) { return header->childByName(name); }
    HeaderLayer* header = nullptr;
    GameApplication app;
};

// The cap is 1,000,000 at god level 1, and the mark appears on reaching it, not on passing it:
// 999,999 hides it and 1,000,000 shows it.
TEST_F(HeaderTest, CoinCountsAreGroupedAndTheCapMarkShowsFromTheCapOn) {
    show(header);
    struct Case {
        int coins;
        const char* shown;
        bool capMark;
    };
    const Case cases[] = {
        {0, "0", false}, {999999, "999,999", false}, {1000000, "1,000,000", true}, {1234567, "1,234,567", true}};
    for (const Case& c : cases) {
        // The amount is handed straight to the header, so the store keeps its own count.
        header->drawCoin(c.coins);
        EXPECT_EQ(text(header, "coin_text"), c.shown) << c.coins;
        EXPECT_EQ(part("coin_max")->isVisible(), c.capMark) << c.coins;
    }
    header->drawDiamond(12345);
    header->drawCrystal(7);
    EXPECT_EQ(text(header, "diamond_text"), "12,345");
    EXPECT_EQ(text(header, "crystal_text"), "7");
}

TEST_F(HeaderTest, EntryDrawsTheStoreAndEventsRedrawOnlyTheirCounter) {
    UserDataManager* user = UserDataManager::getInstance();
    // Set before the header enters, so the 30 seen below comes from the drawing done on entry.
    user->setDiamond(30, false);
    show(header);
    EXPECT_EQ(text(header, "diamond_text"), "30");
    EXPECT_EQ(text(header, "max_coin_text"), "MAX 1,000,000");

    // Here the header is already on screen and has to redraw through the change event, as nothing
    // else asks it to.
    user->setCrystal(4567, true);
    EXPECT_EQ(text(header, "crystal_text"), "4,567");

    // A god-level change redraws the cap and re-tests the mark, not the coin count.
    header->drawCoin(1500000);
    ASSERT_TRUE(part("coin_max")->isVisible());
    // A marker that a redraw of the coin count would overwrite, so finding it later proves the
    // count was left alone.
    dynamic_cast<pf::ui::Text*>(part("coin_text"))->setString("untouched");
    // The level goes directly into the store, so the manager is reset to take it up and the event
    // is dispatched by hand.
    pf::KeyValueStore::instance().setInt("god_level", 2);
    user->reset();
    pf::CustomEvents::instance().dispatch(UserDataNotification::DidChangeGodLevel);
    EXPECT_EQ(text(header, "max_coin_text"), "MAX 2,000,000");
    EXPECT_EQ(text(header, "coin_text"), "untouched");
    // The expected mark comes from the coins in the store and the new cap, not from the 1,500,000
    // drawn above.
    EXPECT_EQ(part("coin_max")->isVisible(), user->getHasCoin() >= 2000000);
}

TEST_F(HeaderTest, TheCapShownIsTheStoresCap) {
    // A row with a damaged (negative) cap: the store caps at 0, and so does the header.
    player_test::writeTable("dog", player_test::godLevelRow(1, -5, 5));
    BaseLoadDataManager::clearDocumentCache();
    // Confirms the manager's own reading first, so a mismatch below can only come from the header.
    ASSERT_EQ(UserDataManager::getInstance()->getMaxCoin(), 0);
    show(header);
    EXPECT_EQ(text(header, "max_coin_text"), "MAX 0");
    header->drawCoin(0);
    // With a cap of 0 even a count of 0 has reached it, so the mark shows.
    EXPECT_TRUE(part("coin_max")->isVisible());
}

TEST_F(HeaderTest, ListenersAreRegisteredOnceHoweverOftenTheHeaderEnters) {
    pf::Scene* scene = show(header);
    // Taken after the first entry as the reference, so the test does not depend on how many other
    // listeners exist.
    const size_t once = pf::CustomEvents::instance().listenerCount(UserDataNotification::DidChangeHasCoin);
    for (int i = 0; i < 3; ++i) {
        // Holds the header while it has no parent; without this, removal could free it before it
        // is added again.
        header->retain();
        header->removeFromParent(false);
        scene->addChild(header);
        header->release();
        steps(1);
    }
    EXPECT_EQ(pf::CustomEvents::instance().listenerCount(UserDataNotification::DidChangeHasCoin), once);
    for (const std::string& name : {UserDataNotification::DidChangeHasDiamond,
                                    UserDataNotification::DidChangeHasCrystal, UserDataNotification::DidChangeGodLevel})
        EXPECT_GE(pf::CustomEvents::instance().listenerCount(name), 1u) << name;
}

// A bounce is two rounds of 12 frames, 6 up and 6 down, so it lasts 24 frames or 0.4 s. Every part
// peaks at 1.5, but the icons come back to 1.0, the coin text to 1.2 and the diamond text to 0.8.
// Starting scales other than 1 reveal a text that settles on a fixed value.
TEST_F(HeaderTest, GainBouncesRunTwiceAndSettleOnTheirOwnScales) {
    part("coin_text")->setScale(1.2f);
    part("diamond_text")->setScale(0.8f);
    show(header);
    header->doAddCoinAnimation();
    header->doAddDiamondAnimation();
    struct Step {
        int frames;
        float icon;
        float coinText;
        float diamondText;
    };
    const Step timeline[] = {
        {6, 1.5f, 1.5f, 1.5f}, {6, 1.0f, 1.2f, 0.8f}, {6, 1.5f, 1.5f, 1.5f}, {6, 1.0f, 1.2f, 0.8f}};
    // Running frame total, used to name the failing moment: 6, 12, 18 and 24.
    int at = 0;
    for (const Step& s : timeline) {
        steps(s.frames);
        at += s.frames;
        EXPECT_NEAR(part("coin_node")->scale(), s.icon, 1e-3) << at;
        EXPECT_NEAR(part("diamond_node")->scale(), s.icon, 1e-3) << at;
        EXPECT_NEAR(part("coin_text")->scale(), s.coinText, 1e-3) << at;
        EXPECT_NEAR(part("diamond_text")->scale(), s.diamondText, 1e-3) << at;
    }
    // A second gain 0.1 s into the first restarts from the scale reached and settles 0.4 s later.
    header->doAddCoinAnimation();
    steps(6);
    header->doAddCoinAnimation();
    // One frame short of the full 24 counted from the second gain, so the action must still be
    // there. Had the first bounce kept its own schedule, it would have ended 6 frames earlier.
    steps(23);
    EXPECT_NE(part("coin_node")->actionByTag(HeaderLayer::kBounceTag), nullptr);
    steps(1);
    EXPECT_NEAR(part("coin_node")->scale(), 1.0f, 1e-3);
    EXPECT_EQ(part("coin_node")->actionByTag(HeaderLayer::kBounceTag), nullptr);
}

// The scene is built by hand because the header needs a higher order than the node below it, and
// so gets the touch first.
TEST_F(HeaderTest, ATouchOnTheHeaderIsSwallowedAndOneOutsidePassesOn) {
    pf::Node* below = pf::Node::create();
    int reachedBelow = 0;
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->onBegin = [&](pf::Touch*) {
        ++reachedBelow;
        // Accepting the touch does not keep it from the header, which stands in front and is asked
        // earlier.
        return true;
    };
    events().addListener(listener, below);
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(below);
    scene->addChild(header, 1);
    pf::Stage::instance().run(scene);
    steps(1);

    tapAt(pf::Point(320, 1100));  // inside, no onTap set
    // The header swallows a touch even when it has no tap handler to call.
    EXPECT_EQ(reachedBelow, 0);
    int taps = 0;
    header->setOnTap([&] { ++taps; });
    tapAt(pf::Point(320, 1100));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(reachedBelow, 0);
    tapAt(pf::Point(320, 500));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(reachedBelow, 1);
}

// Adds one letter per call, so a single string shows which buttons arrived and in what order.
class Receiver : public FooterNodeDelegate {
public:
    void onLeft_FooterNodeDelegate() override { calls += "L"; }
    void onCenter_FooterNodeDelegate() override { calls += "C"; }
    void onRight_FooterNodeDelegate() override { calls += "R"; }
    std::string calls;
};

class FooterTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        pf::SceneLoader::registerReader("FooterNodeReader", T_NodeReader<FooterNodeReader, FooterNode>::getInstance);
        app.setupReaderObject();
        footer = dynamic_cast<FooterNode*>(pf::SceneLoader::load("nodes/FooterNode.csb"));
        ASSERT_NE(footer, nullptr);
    }
    // Gives null when the child is missing or is no BatchNode; the tests use the result directly
    // and so rely on the names in the file.
    BatchNode* badge(const char* name) { return dynamic_cast<BatchNode*>(footer->childByName(name)); }
    FooterNode* footer = nullptr;
    GameApplication app;
};

TEST_F(FooterTest, ButtonsPlayTheClickAndReachTheDelegateByTheirFileNames) {
    show(footer);
    // A handler name the footer does not know yields an empty callback.
    EXPECT_FALSE(static_cast<bool>(footer->onLocateClickCallback("onClickFoo")));
    tapAt(footer->getPosLeftBtn());  // no delegate yet: only the sound
    EXPECT_EQ(effectsPlayed("click.mp3"), 1);

    Receiver receiver;
    footer->setDelegate(&receiver);
    tapAt(footer->getPosLeftBtn());
    tapAt(footer->getPosCenterBtn());
    tapAt(footer->getPosRightBtn());
    EXPECT_EQ(receiver.calls, "LCR");
    // One click from before the delegate was set and three after it.
    EXPECT_EQ(effectsPlayed("click.mp3"), 4);
    EXPECT_EQ(footer->getPosCenterBtn(), pf::Point(320, 60));
}

// Passing true to a show call marks the badge as kept, and a later hide then leaves it visible and
// playing. Passing false allows the hide, which also stops the timeline.
TEST_F(FooterTest, AKeptBadgeCannotBeHiddenAndAShownOneIsNotRestarted) {
    show(footer);
    footer->showBatchCenter(true);
    footer->showBatchLeft(false);
    // Moves the timeline away from its start, so that a restart would change the frame compared
    // below.
    steps(7);
    const int leftFrame = badge("batch_left")->getTimeline()->currentFrame();
    footer->showBatchLeft(false);  // already animating: no restart
    EXPECT_EQ(badge("batch_left")->getTimeline()->currentFrame(), leftFrame);

    footer->hideBatchCenter();
    footer->hideBatchLeft();
    EXPECT_TRUE(badge("batch_center")->isVisible());
    EXPECT_TRUE(badge("batch_center")->getTimeline()->isPlaying());
    EXPECT_FALSE(badge("batch_left")->isVisible());
    EXPECT_FALSE(badge("batch_left")->getTimeline()->isPlaying());

    // A footer without badges only remembers the keep flag.
    FooterNode* bare = FooterNode::create();
    bare->showBatchRight(true);
    bare->hideBatchRight();
    EXPECT_EQ(bare->childCount(), 0u);
}

TEST_F(FooterTest, AReenteredBadgeKeepsOneTimelineAndItsPlayingState) {
    pf::Scene* scene = show(footer);
    BatchNode* b = badge("batch_right");
    footer->showBatchRight(false);
    steps(3);
    pf::Timeline* first = b->getTimeline();
    // Leaving and coming back without a cleanup keeps the very timeline.
    footer->retain();
    footer->removeFromParent(false);
    scene->addChild(footer);
    footer->release();
    steps(1);
    EXPECT_EQ(b->getTimeline(), first);
    // A second running action would mean that entering again had started another timeline beside
    // the first.
    EXPECT_EQ(b->runningActionCount(), 1u);

    // After a cleanup a new one takes over, still playing, and stop() reaches it.
    footer->retain();
    footer->removeFromParent(true);
    scene->addChild(footer);
    footer->release();
    steps(1);
    EXPECT_EQ(b->runningActionCount(), 1u);
    // The pointer is fetched again, since the cleanup ended the timeline saved earlier.
    ASSERT_NE(b->getTimeline(), nullptr);
    EXPECT_TRUE(b->getTimeline()->isPlaying());
    footer->hideBatchRight();
    EXPECT_FALSE(b->getTimeline()->isPlaying());
}

}  // namespace
