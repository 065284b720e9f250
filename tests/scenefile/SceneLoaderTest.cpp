// The loader: creation order, the per-frame update of reader-built nodes, click binding to
// the nearest handler across embedded files, skipped entries and rejected files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/T_NodeReader.h"
#include "SceneFixture.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/NodeReader.h"
#include "scenefile/SceneLoader.h"
#include "sched/Scheduler.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

using pf::Node;
using pf::SceneLoader;

namespace {

// Writes down what a reader-built node sees in init(), on entering the scene, at a frame update
// and at a click. The start values -1 and "?" differ from real results, so a hook that was not
// called shows up as a failure.
class Probe : public Node, public pf::CallbackHandler {
public:
    static Probe* create() { return pf::createObject<Probe>(); }
    // Records before Node::init() runs, so the values are those the node had straight after its
    // creation.
    bool init() override {
        childrenAtInit = static_cast<int>(childCount());
        nameAtInit = name();
        return Node::init();
    }
    void onEnter() override {
        Node::onEnter();
        childrenAtEnter = static_cast<int>(childCount());
        if (childCount() > 0) firstChildAtEnter = children().front()->name();
    }
    void update(float) override { ++updates; }
    // A line in clicks reads "handler<-sender", so a test can tell which Probe answered which
    // button. The function captures this and must not outlive the node.
    ClickFn onLocateClickCallback(const std::string& n) override {
        if (n == "onClickClose") return [this](Node* sender) { clicks.push_back(name() + "<-" + sender->name()); };
        return {};
    }

    int childrenAtInit = -1;
    std::string nameAtInit = "?";
    int childrenAtEnter = -1;
    std::string firstChildAtEnter;
    int updates = 0;
    std::vector<std::string> clicks;
};

class ProbeReader : public T_NodeReader<ProbeReader, Probe> {
public:
    ProbeReader() {}
    ~ProbeReader() override {}
};

class Refusing : public Node {
public:
    static Refusing* create() { return pf::createObject<Refusing>(); }
    // A failing init() leaves create() without a node to return, which the loader has to survive;
    // SkippedEntries checks that.
    bool init() override { return false; }
};

class RefusingReader : public T_NodeReader<RefusingReader, Refusing> {
public:
    RefusingReader() {}
    ~RefusingReader() override {}
};

// Adds nothing to Node: a type of its own is enough for dynamic_cast to prove which reader made
// the entry.
class Nested : public Node {
public:
    static Nested* create() { return pf::createObject<Nested>(); }
};

class NestedReader : public T_NodeReader<NestedReader, Nested> {
public:
    NestedReader() {}
    ~NestedReader() override {}
};

// A root that registers the reader of a class nested in its own file, in its creation step.
class Registering : public Node {
public:
    static Registering* create() { return pf::createObject<Registering>(); }
    bool init() override {
        // It must happen no later than here: the root's children are built after its init(), and
        // the reader of the nested class is looked up then.
        SceneLoader::registerReader("NestedReader", T_NodeReader<NestedReader, Nested>::getInstance);
        return Node::init();
    }
};

class RegisteringReader : public T_NodeReader<RegisteringReader, Registering> {
public:
    RegisteringReader() {}
    ~RegisteringReader() override {}
};

// Stands in for a widget that takes a click handler.
class TestButton : public Node {
public:
    static TestButton* create() { return pf::createObject<TestButton>(); }
    // Stays empty until the click binder fills it, so testing it for truth tells whether a handler
    // was bound.
    pf::CallbackHandler::ClickFn click;
};

class SceneLoaderTest : public SceneFixture {
protected:
    // The registrations follow the base set-up because that clears the loader's registry. A reader
    // is keyed by class name plus "Reader" ("Probe" gives "ProbeReader"), a builder by the plain
    // "class" of the entry.
    void SetUp() override {
        SceneFixture::SetUp();
        pf::testing::resetStage();
        pf::Trace::instance().clear();
        SceneLoader::registerReader("ProbeReader", T_NodeReader<ProbeReader, Probe>::getInstance);
        SceneLoader::registerBuilder("TestButton", [](const pf::SceneEntry& e) -> Node* {
            TestButton* b = TestButton::create();
            pf::NodeReader::applyEntryProperties(b, e);
            return b;
        });
        // The result reports whether the node took the function: false for a node that is not a
        // TestButton. The cast comes first, so fn is moved only when there is a place for it.
        SceneLoader::setClickBinder([](Node* node, pf::CallbackHandler::ClickFn fn) {
            auto* b = dynamic_cast<TestButton*>(node);
            if (!b) return false;
            b->click = std::move(fn);
            return true;
        });
    }
    void TearDown() override {
        pf::testing::resetStage();
        pf::ReleasePool::drain();
        SceneFixture::TearDown();
    }
    // Runs root in a scene for a few frames.
    void runInScene(Node* root, int frames) {
        pf::Scene* scene = pf::Scene::create();
        scene->addChild(root);
        pf::Stage::instance().run(scene);
        pf::Stage::instance().steps(frames);
    }
};

// Has three direct children, a number the tests rely on. btn_unknown asks for a callback that
// Probe does not know.
const char* kScreen = R"({"root":{"class":"Node","customClass":"Probe","name":"screen",
  "size":[640,1136],"children":[
    {"class":"Node","name":"first","children":[{"class":"Node","name":"deep"}]},
    {"class":"File","file":"nodes/Panel.csb","name":"panel","pos":[5,6],"actionTag":40},
    {"class":"TestButton","name":"btn_unknown","callback":{"type":"Click","name":"onClickNothing"}}]}})";

// Both buttons ask for "onClickClose". btn_close has only a plain node above it within this file,
// so its handler must come from the embedding file, while btn_inner sits directly under a Probe.
const char* kPanel = R"({"root":{"class":"Node","name":"panel_root","actionTag":41,"children":[
    {"class":"TestButton","name":"btn_close","actionTag":42,"callback":{"type":"Click","name":"onClickClose"}},
    {"class":"Node","customClass":"Probe","name":"inner","children":[
      {"class":"TestButton","name":"btn_inner","callback":{"type":"Click","name":"onClickClose"}}]}]}})";

}  // namespace

// Creation and init() come first; the name, size and children from the file come later. Code in a
// node that needs its children therefore belongs in onEnter(), not in init().
TEST_F(SceneLoaderTest, ReaderBuiltNodesSeeNoChildrenInInitAndAllOnEnter) {
    write("scenes/Screen.csb", kScreen);
    write("nodes/Panel.csb", kPanel);
    Node* root = SceneLoader::load("scenes/Screen.csb");
    ASSERT_NE(root, nullptr) << SceneLoader::lastError();
    auto* probe = dynamic_cast<Probe*>(root);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->childrenAtInit, 0);
    EXPECT_EQ(probe->nameAtInit, "");
    EXPECT_EQ(probe->name(), "screen");
    EXPECT_EQ(probe->contentSize(), pf::Size(640, 1136));
    // The file does not ask for cascading opacity; a reader-built node has it switched on all the
    // same.
    EXPECT_TRUE(probe->isCascadeOpacityEnabled());
    runInScene(root, 3);
    EXPECT_EQ(probe->childrenAtEnter, 3);
    EXPECT_EQ(probe->firstChildAtEnter, "first");
    ASSERT_NE(root->childByName("first"), nullptr);
    EXPECT_NE(root->childByName("first")->childByName("deep"), nullptr);
    // The embedded root takes the File entry's name, place and action tag; its nodes keep theirs.
    Node* panel = root->childByName("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->position(), pf::Point(5, 6));
    EXPECT_EQ(panel->actionTag(), 40);
    ASSERT_NE(panel->childByName("btn_close"), nullptr);
    EXPECT_EQ(panel->childByName("btn_close")->actionTag(), 42);
}

TEST_F(SceneLoaderTest, AReaderBuiltNodeGetsItsFrameUpdateWithoutScheduling) {
    write("scenes/Screen.csb", kScreen);
    write("nodes/Panel.csb", kPanel);
    Node* root = SceneLoader::load("scenes/Screen.csb");
    ASSERT_NE(root, nullptr);
    auto* probe = static_cast<Probe*>(root);
    EXPECT_EQ(probe->updates, 0);  // not while off screen
    runInScene(root, 5);
    // Only a lower bound, because a step or two may pass before the updates begin. Once they run,
    // the count below must be exact: one update per step.
    EXPECT_GE(probe->updates, 3);
    int before = probe->updates;
    pf::Stage::instance().steps(2);
    EXPECT_EQ(probe->updates, before + 2);
}

TEST_F(SceneLoaderTest, ClicksBindToTheNearestHandlerAcrossEmbeddedFiles) {
    write("scenes/Screen.csb", kScreen);
    write("nodes/Panel.csb", kPanel);
    pf::Ref<Node> root = SceneLoader::load("scenes/Screen.csb");
    ASSERT_TRUE(root);
    Node* panel = root->childByName("panel");
    auto* close = static_cast<TestButton*>(panel->childByName("btn_close"));
    auto* inner = static_cast<TestButton*>(panel->childByName("inner")->childByName("btn_inner"));
    auto* unknown = static_cast<TestButton*>(root->childByName("btn_unknown"));
    ASSERT_TRUE(close->click);
    ASSERT_TRUE(inner->click);
    EXPECT_FALSE(unknown->click);  // a name the handler does not know stays silent
    close->click(close);
    inner->click(inner);
    // The search goes upwards from the button: for btn_close it passes panel, a plain node, and
    // reaches screen; for btn_inner it stops at inner. Each list holds exactly one line, so a
    // click does not go on to handlers further up.
    EXPECT_EQ(static_cast<Probe*>(root.get())->clicks, std::vector<std::string>{"screen<-btn_close"});
    EXPECT_EQ(static_cast<Probe*>(panel->childByName("inner"))->clicks, std::vector<std::string>{"inner<-btn_inner"});
}

TEST_F(SceneLoaderTest, SkippedEntries) {
    SceneLoader::registerReader("RefusingReader", T_NodeReader<RefusingReader, Refusing>::getInstance);
    write("scenes/Skips.csb", R"({"root":{"class":"Node","name":"r","children":[
      {"class":"Node","customClass":"Refusing","name":"refused","children":[{"class":"Node","name":"lost"}]},
      {"class":"Node","customClass":"Unregistered","name":"nobody"},
      {"class":"File","file":"nodes/Broken.csb","name":"broken"},
      {"class":"File","file":"nodes/Missing.csb","name":"missing"},
      {"class":"File","file":"../outside.csb","name":"outside"},
      {"class":"File","file":"scenes/Skips.csb","name":"self"},
      {"class":"Node","name":"kept"}]}})");
    write("nodes/Broken.csb", R"({"root":{"class":"Node","children":[{"class":"Node","name":"x","size":"big"}]}})");
    // Must exist before the load, or the line about the refused node would be missed.
    pf::LogCapture logs;
    pf::Ref<Node> root = SceneLoader::load("scenes/Skips.csb");
    ASSERT_TRUE(root);
    // Six of the seven entries are skipped, each for a different reason, and the load still
    // succeeds. A skipped entry takes its children along: "lost" is not moved up to the parent.
    ASSERT_EQ(root->childCount(), 1u);
    EXPECT_EQ(root->children().front()->name(), "kept");
    EXPECT_TRUE(logs.contains("scenes/Skips.csb: root/refused: \"RefusingReader\" created no node"));
    auto& trace = pf::Trace::instance();
    EXPECT_TRUE(trace.has("warn.reader_missing", "root/nobody: no reader registered as \"UnregisteredReader\""));
    // The message leads from the outside in: the File entry's path, the embedded file, then the
    // entry at fault inside it. One bad child costs the whole embedded file, but not the file that
    // embeds it.
    EXPECT_TRUE(trace.has("warn.scene_file", "root/broken: embedded nodes/Broken.csb: root/x: field \"size\""));
    EXPECT_TRUE(trace.has("warn.scene_file", "root/missing: embedded nodes/Missing.csb: file not found"));
    EXPECT_TRUE(trace.has("warn.scene_file", "root/outside: embedded file name \"../outside.csb\""));
    // Without this refusal the file would go on embedding itself without end.
    EXPECT_TRUE(trace.has("warn.scene_file", "root/self: \"scenes/Skips.csb\" embeds itself"));
}

TEST_F(SceneLoaderTest, AMalformedOrMissingFileLoadsNothing) {
    write("scenes/Bad.csb", R"({"root":{"class":"Node","children":[{"class":"Sprite","name":"bg","opacity":-1}]}})");
    // A value out of range is an error of format and fails the whole file, unlike an entry whose
    // reader is missing, which is merely left out.
    EXPECT_EQ(SceneLoader::load("scenes/Bad.csb"), nullptr);
    EXPECT_EQ(SceneLoader::lastError(), "scenes/Bad.csb: root/bg: field \"opacity\" must be 0..255");
    EXPECT_EQ(SceneLoader::loadTimeline("scenes/Bad.csb"), nullptr);
    EXPECT_EQ(SceneLoader::load("scenes/None.csb"), nullptr);
    EXPECT_TRUE(pf::Trace::instance().has("warn.res_missing", "scenes/None.csb: file not found"));
    // A fixed file is read again.
    write("scenes/Bad.csb", R"({"root":{"class":"Node","children":[{"class":"Node","name":"bg","opacity":1}]}})");
    // The clock has not moved since the failed load, so a failure must not be remembered for the
    // rest of the step.
    pf::Ref<Node> root = SceneLoader::load("scenes/Bad.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->childByName("bg")->opacity(), 1);
}

TEST_F(SceneLoaderTest, ReadersAreSingleAndSurviveAPurge) {
    using R = T_NodeReader<ProbeReader, Probe>;
    pf::RefCounted* first = R::getInstance();
    EXPECT_EQ(R::getInstance(), first);
    // Registering the same pair again is silent; the registry holds the factory, so a purged
    // reader is simply made again on the next load.
    SceneLoader::registerReader("ProbeReader", R::getInstance);
    EXPECT_FALSE(pf::Trace::instance().has("warn.reader_replaced"));
    // The pointer in first may dangle from here on; it is not used again.
    R::purge();
    write("nodes/P.csb", R"({"root":{"class":"Node","customClass":"Probe","name":"p"}})");
    pf::Ref<Node> p = SceneLoader::load("nodes/P.csb");
    ASSERT_TRUE(p);
    EXPECT_NE(dynamic_cast<Probe*>(p.get()), nullptr);
    // Same key but another factory: this is the case that warns, since later files would get a
    // different node class.
    SceneLoader::registerReader("ProbeReader", T_NodeReader<NestedReader, Nested>::getInstance);
    EXPECT_TRUE(pf::Trace::instance().has("warn.reader_replaced", "ProbeReader"));
    R::purge();
    T_NodeReader<NestedReader, Nested>::purge();
}

TEST_F(SceneLoaderTest, TheRootsCreationStepMayRegisterNestedReaders) {
    // SetUp does not register "NestedReader", so the child can be built only if the root's init()
    // has run before the child's reader is looked up.
    SceneLoader::registerReader("RegisteringReader", T_NodeReader<RegisteringReader, Registering>::getInstance);
    write("scenes/R.csb", R"({"root":{"class":"Node","customClass":"Registering","children":[
      {"class":"Node","customClass":"Nested","name":"n"}]}})");
    pf::Ref<Node> root = SceneLoader::load("scenes/R.csb");
    ASSERT_TRUE(root);
    EXPECT_NE(dynamic_cast<Nested*>(root->childByName("n")), nullptr);
    T_NodeReader<RegisteringReader, Registering>::purge();
    T_NodeReader<NestedReader, Nested>::purge();
}

TEST_F(SceneLoaderTest, ARootTimelineDrivesNodesOfAnEmbeddedFile) {
    write("nodes/Panel.csb", kPanel);
    // Tag 40 is the File entry's, which the embedded root carries in place of its own 41; tag 42
    // lies inside Panel.csb. The tracks find both because they search the finished tree, not one
    // file.
    write("scenes/Anim.csb", R"({"root":{"class":"Node","name":"r","children":[
      {"class":"File","file":"nodes/Panel.csb","actionTag":40}]},
    "timeline":{"duration":10,"tracks":[
      {"actionTag":40,"prop":"position","keys":[{"f":0,"v":[0,0]},{"f":10,"v":[100,0]}]},
      {"actionTag":42,"prop":"rotation","keys":[{"f":0,"v":0},{"f":10,"v":90}]}]}})");
    Node* root = SceneLoader::load("scenes/Anim.csb");
    ASSERT_NE(root, nullptr);
    pf::Timeline* tl = SceneLoader::loadTimeline("scenes/Anim.csb");
    ASSERT_NE(tl, nullptr);
    root->runAction(tl);
    tl->playFrom(0, false);
    // The timeline moves one frame per step: its 10 frames and the step in which the action starts
    // fit into 12, so both tracks stand at their last key.
    runInScene(root, 12);
    Node* panel = root->children().front();
    EXPECT_EQ(panel->position(), pf::Point(100, 0));
    EXPECT_FLOAT_EQ(panel->childByName("btn_close")->rotation(), 90.f);
    EXPECT_FALSE(tl->isPlaying());
}

TEST_F(SceneLoaderTest, TimelinesFollowTheTimeScaleAndPauseOffScreen) {
    write("nodes/T.csb", R"({"root":{"class":"Node","name":"r","children":[{"class":"Node","name":"m","actionTag":5}]},
    "timeline":{"duration":100,"tracks":[{"actionTag":5,"prop":"position","keys":[{"f":0,"v":[0,0]},{"f":100,"v":[100,0]}]}]}})");
    Node* root = SceneLoader::load("nodes/T.csb");
    ASSERT_NE(root, nullptr);
    pf::Ref<pf::Timeline> tl = SceneLoader::loadTimeline("nodes/T.csb");
    root->runAction(tl.get());
    tl->playFrom(0, false);
    // Holds the tree in its own right, since root is taken out of its scene below.
    pf::Ref<Node> keep(root);
    runInScene(root, 1);  // the action starts in the step after it was run
    int start = tl->currentFrame();
    pf::Stage::instance().scheduler().setTimeScale(5.f);
    pf::Stage::instance().steps(2);
    // Two steps at a time scale of 5 make 2 * 5 = 10 frames.
    EXPECT_EQ(tl->currentFrame(), start + 10);
    pf::Stage::instance().scheduler().setTimeScale(1.f);
    // Off screen the timeline holds; back on screen it goes on.
    root->retain();
    // The timeline must stay attached to root here, because it goes on below without being run
    // again; a removal that dropped the node's actions would break that.
    root->removeFromParent(false);
    pf::Stage::instance().steps(5);
    EXPECT_EQ(tl->currentFrame(), start + 10);
    pf::Stage::instance().runningScene()->addChild(root);
    root->release();
    pf::Stage::instance().steps(3);
    // The three steps after the return add 3 frames. The five steps off screen added none, or the
    // result would be start + 18.
    EXPECT_EQ(tl->currentFrame(), start + 13);
}

TEST_F(SceneLoaderTest, AReplacedFileIsSeenAfreshOnceItsLookIsNoLongerCurrent) {
    write("nodes/Row.csb", R"({"root":{"class":"Node","name":"old"}})");
    pf::Ref<Node> first = SceneLoader::load("nodes/Row.csb");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "old");
    // Replaced behind the file service's back: the rest of the step builds what it found.
    write("nodes/Row.csb", R"({"root":{"class":"Node","name":"newer file"}})");
    // A step is measured by the clock here, not by the stage, which does not run in this test. As
    // the clock has not moved since the first load, the parsed file is used again.
    pf::Ref<Node> sameStep = SceneLoader::load("nodes/Row.csb");
    EXPECT_EQ(sameStep->name(), "old");
    // The next step looks again.
    pf::Clock::instance().advance(1.f / 60.f);
    pf::Ref<Node> nextStep = SceneLoader::load("nodes/Row.csb");
    EXPECT_EQ(nextStep->name(), "newer file");
    // Written through the file service (a download): seen at once, in the same step.
    ASSERT_TRUE(
        pf::Files::instance().writeText(dir_ + "/nodes/Row.csb", R"({"root":{"class":"Node","name":"downloaded"}})"));
    // No clock advance comes before this load; the write through pf::Files is what makes the
    // loader look again.
    pf::Ref<Node> downloaded = SceneLoader::load("nodes/Row.csb");
    EXPECT_EQ(downloaded->name(), "downloaded");
    // A removed file is missed at once too.
    ASSERT_TRUE(pf::Files::instance().removeFile(dir_ + "/nodes/Row.csb"));
    // The document parsed a moment ago must not be served for a file that is gone.
    EXPECT_EQ(SceneLoader::load("nodes/Row.csb"), nullptr);
}
