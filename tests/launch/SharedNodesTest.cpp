// The badge and currency nodes that launch registers readers for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Core/GameApplication.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "app/Stage.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"

namespace {

// No launch runs here: SetUp() only has the application register its readers, which is enough for
// scene files to produce the custom classes. show() puts a node into a running scene, which is
// when these nodes get their timelines.
class SharedNodesTest : public testsupport::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        pf::testing::resetStage();
        pf::SceneLoader::clearReaders();
        // Badge tests write different files under one name, so a file kept from an earlier test
        // would give the wrong body.
        pf::SceneLoader::clearCache();
        app_.setupReaderObject();
    }
    void TearDown() override {
        pf::testing::resetStage();
        pf::SceneLoader::clearReaders();
        PlatformFixture::TearDown();
    }
    // A node gets its timeline on entering a running scene, and the scene needs a frame to become
    // the running one. Two frames are stepped before the node is examined.
    void show(pf::Node* node) {
        pf::Scene* scene = pf::Scene::create();
        scene->addChild(node);
        pf::Stage::instance().run(scene);
        pf::Stage::instance().steps(2);
    }
    // Writes a small scene file whose root asks for the custom class BatchNode and whose child
    // "body" names the animation in its customProperty. The result is null if the loader makes
    // another class. Nothing holds the node until show() adds it to a scene.
    BatchNode* badge(const std::string& body) {
        std::string dir = home() + "/res/nodes";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/Badge.csb") << R"({"root":{"class":"Node","customClass":"BatchNode","children":[
        {"class":"Node","name":"body","customProperty":")" +
                                                 body + R"("}]}})";
        pf::Files::instance().addSearchPath(home() + "/res");
        return dynamic_cast<BatchNode*>(pf::SceneLoader::load("nodes/Badge.csb"));
    }
    GameApplication app_;
};

}  // namespace

TEST_F(SharedNodesTest, ABadgeStandsStillUntilPlayAndPlayDoesNotRestartIt) {
    BatchNode* b = badge("BatchBounce");
    ASSERT_NE(b, nullptr);
    b->play();  // before entering: no timeline yet, nothing happens
    EXPECT_EQ(b->getTimeline(), nullptr);
    show(b);
    pf::Timeline* tl = b->getTimeline();
    ASSERT_NE(tl, nullptr);
    // Entering the scene creates the badge's timeline but doesn't start it; that is left to
    // play().
    EXPECT_FALSE(tl->isPlaying());
    b->play();
    pf::Stage::instance().steps(10);
    EXPECT_TRUE(tl->isPlaying());
    int frame = tl->currentFrame();
    b->play();
    // A second play() on a running badge leaves the frame where it is instead of going back to the
    // start.
    EXPECT_EQ(tl->currentFrame(), frame);
    b->stop();
    pf::Stage::instance().steps(5);
    EXPECT_FALSE(tl->isPlaying());
    // stop() holds the current frame: five more steps neither advance nor rewind it.
    EXPECT_EQ(tl->currentFrame(), frame);
}

TEST_F(SharedNodesTest, ABadgeBodyNamingAPathOutsideItsFolderLoadsNothing) {
    BatchNode* b = badge("../scenes/TitleScene");
    // The badge node itself still loads. Only its animation is refused, which shows as a missing
    // timeline and a warning.
    ASSERT_NE(b, nullptr);
    show(b);
    EXPECT_EQ(b->getTimeline(), nullptr);
    EXPECT_TRUE(pf::Trace::instance().has("warn.badge_animation"));
    // Both calls must cope with a badge that has no timeline.
    b->play();
    b->stop();
}

TEST_F(SharedNodesTest, CurrencyNodesComeFromTheirFilesAndLoopOnScreen) {
    pf::Ref<DiamondNode> d = DiamondNode::createFromCsb();
    ASSERT_TRUE(d);
    show(d.get());
    ASSERT_NE(d->getTimeline(), nullptr);
    EXPECT_TRUE(d->getTimeline()->isPlaying());
    // 60 frames go past the end at 40, where a timeline without a loop would have stopped.
    pf::Stage::instance().steps(60);
    EXPECT_TRUE(d->getTimeline()->isPlaying());  // loops past its 40 frames
    // Without the reader, the file's root is no DiamondNode.
    pf::SceneLoader::clearReaders();
    // The cache goes along with the readers, so the file is built again, this time without the
    // class that makes a DiamondNode.
    pf::SceneLoader::clearCache();
    EXPECT_EQ(DiamondNode::createFromCsb(), nullptr);
}

namespace {

// One currency class: its file's root, its reader, and whether a node is of that class.
struct Currency {
    const char* name;
    pf::Node* (*fromCsb)();
    // Gives the reader as a plain RefCounted, so the test has to cast it before it can create
    // nodes with it.
    pf::RefCounted* (*reader)();
    bool (*is)(pf::Node*);
};

// N is the node class and R its reader. The lambdas capture nothing and so convert to plain
// function pointers. R::getInstance goes in directly and must therefore return exactly
// pf::RefCounted*.
template <class N, class R>
Currency currency(const char* name) {
    return {name, [] { return static_cast<pf::Node*>(N::createFromCsb()); }, R::getInstance,
            [](pf::Node* n) { return dynamic_cast<N*>(n) != nullptr; }};
}

}  // namespace

TEST_F(SharedNodesTest, EachCurrencyNodeIsItsOwnClassFromItsOwnFileAndReader) {
    const Currency all[] = {currency<CoinNode, CoinNodeReader>("CoinNode"),
                            currency<CrystalNode, CrystalNodeReader>("CrystalNode"),
                            currency<DiamondNode, DiamondNodeReader>("DiamondNode")};
    for (const Currency& c : all) {
        SCOPED_TRACE(c.name);
        pf::Ref<pf::Node> node(c.fromCsb());
        ASSERT_TRUE(node);
        // Compares addresses, so the answer must be yes for the class's own entry and no for the
        // other two. This would fail if one currency class derived from another.
        for (const Currency& other : all) EXPECT_EQ(other.is(node.get()), &other == &c) << other.name;
        auto* looping = dynamic_cast<LoopingCurrencyNode*>(node.get());
        ASSERT_NE(looping, nullptr);
        // The path follows from the class name: CoinNode must come from nodes/CoinNode.csb.
        EXPECT_EQ(looping->csbPath(), std::string("nodes/") + c.name + ".csb");

        // The reader other code can name makes the same class, with the entry's properties.
        auto* reader = dynamic_cast<pf::NodeReader*>(c.reader());
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(c.reader(), reader);  // one reader per class
        pf::SceneEntry entry;
        entry.name = "from_reader";
        // Made without any file: the name can only come from the entry handed to the reader.
        pf::Ref<pf::Node> made(reader->createNodeWithEntry(entry));
        ASSERT_TRUE(made);
        EXPECT_TRUE(c.is(made.get()));
        EXPECT_EQ(made->name(), "from_reader");

        // On screen it loops; taken off with a cleanup and put back, it loops again with a new
        // timeline instead of standing still.
        show(node.get());
        pf::Timeline* first = looping->getTimeline();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isPlaying());
        pf::Scene* scene = pf::Stage::instance().runningScene();
        // Removal with cleanup ends the timeline, and the node lives on through the Ref held
        // above. Entering again has to make a timeline that plays and is bound to this node.
        node->removeFromParent(true);
        scene->addChild(node.get());
        pf::Stage::instance().steps(2);
        ASSERT_NE(looping->getTimeline(), nullptr);
        EXPECT_TRUE(looping->getTimeline()->isPlaying());
        EXPECT_EQ(looping->getTimeline()->target(), node.get());
    }
}
