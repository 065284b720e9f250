// Scene-file binding: one reader per class that survives purge() through its registration,
// screens whose roots register their nested readers, the twelve screen factories, click
// handlers found by name, and failed creations that leave nothing behind.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Battle/DeckLayer.h"
#include "Battle/EnemyStatusNode.h"
#include "Battle/EnemyTimeNode.h"
#include "Battle/PlayScene.h"
#include "Battle/StageSelectScene.h"
#include "Framework/BaseMenuModalLayer.h"
#include "Framework/BaseScene.h"
#include "Framework/FooterNode.h"
#include "Framework/HeaderLayer.h"
#include "Framework/LoadingModalLayer.h"
#include "Framework/SimpleModalLayer.h"
#include "Framework/T_NodeReader.h"
#include "FrameworkFixture.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"
#include "Gacha/GachaFirstScene.h"
#include "Gacha/GachaListScene.h"
#include "Gacha/GachaSecondScene.h"
#include "Gacha/ListEggNode.h"
#include "Garden/ConstructionAngelLayer.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/EdenScene.h"
#include "Garden/FridgeLayer.h"
#include "Garden/GachaMachineLayer.h"
#include "Garden/GodLevelNode.h"
#include "Garden/GodMenuLayer.h"
#include "Garden/HasAppleNode.h"
#include "Garden/HelpScene.h"
#include "Garden/LevelUpMachineLayer.h"
#include "Garden/ShopLayer.h"
#include "Garden/ShopModalLayer.h"
#include "Garden/TreeLayer.h"
#include "Manager/TutorialManager.h"
#include "SDK/PurchaseEventConst.h"
#include "Story/Opening0Scene.h"
#include "Story/Opening1Scene.h"
#include "Story/StoryScene.h"
#include "events/CustomEvents.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/SceneLoader.h"
#include "testing/TreeDump.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using framework::FrameworkTest;

// A node that records what it saw of its file at creation and on entry, counts its frames,
// and answers two click names.
class ProbeNode : public pf::Node, public pf::CallbackHandler {
public:
    static ProbeNode* create() { return pf::createObject<ProbeNode>(); }
    // Reads the child count and name before the base init, so it records exactly what exists when
    // the object is created. failNext is cleared before the failure is returned, so one setting
    // spoils one creation only.
    bool init() override {
        if (failNext) {
            failNext = false;
            return false;
        }
        childrenAtCreation = static_cast<int>(childCount());
        nameAtCreation = name();
        return pf::Node::init();
    }
    void onEnter() override {
        pf::Node::onEnter();
        // Looks for a child that comes from the file, which shows whether the children are in
        // place by the time the node enters a running scene.
        childAtEntry = childByName("btn_known") != nullptr;
    }
    // The class never schedules itself, so frames only rises if whatever builds or runs the node
    // arranges for updates.
    void update(float) override { ++frames; }
    ClickFn onLocateClickCallback(const std::string& name) override {
        // The handler captures this node and stores the sender, so it must not be called after the
        // node is gone. Any other name gets an empty function, which means no handler.
        if (name == "onClickKnown") return [this](pf::Node* sender) { known.push_back(sender); };
        return {};
    }
    // Static because the loader creates the node internally: a test has no object to set a flag on
    // beforehand.
    static inline bool failNext = false;
    // -1 here and "unset" below are values init() would not record for a new node, so a test can
    // tell "init never ran" from "ran and found nothing".
    int childrenAtCreation = -1;
    std::string nameAtCreation = "unset";
    bool childAtEntry = false;
    int frames = 0;
    std::vector<pf::Node*> known;
};

// Ties the reader to the class it builds. The file's customClass "ProbeNode" is served by the
// reader registered as "ProbeNodeReader", the class name with "Reader" added.
class ProbeNodeReader : public T_NodeReader<ProbeNodeReader, ProbeNode> {
public:
    ProbeNodeReader() {}
    ~ProbeNodeReader() override {}
};

// A screen whose creation step fails.
class BrokenScreen : public BaseScene {
public:
    static BrokenScreen* create() { return pf::createObject<BrokenScreen>(); }
    // The base init runs first and in full, so the failure comes after BaseScene has done its
    // share of the work, and that share has to be released too.
    bool init() override { return BaseScene::init() && false; }
};

class BrokenScreenReader : public T_NodeReader<BrokenScreenReader, BrokenScreen> {
public:
    BrokenScreenReader() {}
    ~BrokenScreenReader() override {}
};

class BindingTest : public FrameworkTest {
protected:
    // Writes into this test's own resource copy and creates missing folders. The loader's cache is
    // cleared afterwards, so a file written again under the same name is read afresh.
    void write(const std::string& name, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(resDir_) / name;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before anything loads it.
        std::ofstream(p, std::ios::binary) << text;
        pf::SceneLoader::clearCache();
    }
    // The reader instances are held per class and not by the fixture, so they would carry over
    // into the next test if they were not purged here. The base teardown comes last.
    void TearDown() override {
        ProbeNodeReader::purge();
        BrokenScreenReader::purge();
        FrameworkTest::TearDown();
    }
};

// Two buttons of 100 by 100 that do not overlap: ProbeNode answers the click name of the first and
// not that of the second.
const char* const kProbeFile = R"({"root":{"class":"Node","customClass":"ProbeNode","name":"probe","children":[
  {"class":"Button","name":"btn_known","pos":[100,100],"size":[100,100],"callback":{"type":"Click","name":"onClickKnown"}},
  {"class":"Button","name":"btn_foo","pos":[300,100],"size":[100,100],"callback":{"type":"Click","name":"onClickFoo"}}]}})";

// Registration stores the getInstance function and not the reader object. After a purge the loader
// can therefore call it again and get a new reader, with no second registration.
TEST_F(BindingTest, OneReaderPerClassAndPurgeKeepsTheRegistration) {
    pf::RefCounted* first = ProbeNodeReader::getInstance();
    // Repeated calls return the same object until purge() drops it.
    EXPECT_EQ(ProbeNodeReader::getInstance(), first);
    EXPECT_NE(dynamic_cast<ProbeNodeReader*>(first), nullptr);
    pf::SceneLoader::registerReader("ProbeNodeReader", ProbeNodeReader::getInstance);
    write("nodes/test/Probe.csb", kProbeFile);
    ASSERT_NE(dynamic_cast<ProbeNode*>(pf::SceneLoader::load("nodes/test/Probe.csb")), nullptr);
    EXPECT_EQ(ProbeNodeReader::getInstance(), first);  // the loader's look-ups made none

    ProbeNodeReader::purge();
    ProbeNodeReader::purge();  // twice is harmless
    // Must succeed although no reader instance exists at this moment.
    EXPECT_NE(dynamic_cast<ProbeNode*>(pf::SceneLoader::load("nodes/test/Probe.csb")), nullptr);
    EXPECT_NE(dynamic_cast<ProbeNodeReader*>(ProbeNodeReader::getInstance()), nullptr);
}

// Fixes the order for a node built by a reader: creation first with no name and no children, then
// the file's name and children, then entry into the scene. A class must therefore not look up its
// children in init().
TEST_F(BindingTest, ReaderBuiltNodeSeesItsFileOnlyAfterCreationAndGetsFrames) {
    pf::SceneLoader::registerReader("ProbeNodeReader", ProbeNodeReader::getInstance);
    write("nodes/test/Probe.csb", kProbeFile);
    auto* probe = dynamic_cast<ProbeNode*>(pf::SceneLoader::load("nodes/test/Probe.csb"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->childrenAtCreation, 0);
    EXPECT_EQ(probe->nameAtCreation, "");
    EXPECT_EQ(probe->name(), "probe");
    // ProbeNode sets neither cascade flag, so both come from the way it is built.
    EXPECT_TRUE(probe->isCascadeOpacityEnabled());
    EXPECT_TRUE(probe->isCascadeColorEnabled());
    // The scene is already running, so this call triggers onEnter() right away and childAtEntry
    // can be read on the next line.
    scene()->addChild(probe);
    EXPECT_TRUE(probe->childAtEntry);
    step(3);
    EXPECT_EQ(probe->frames, 3);

    // A known name calls the handler with the button; an unknown one stays silent.
    pf::Node* known = probe->childByName("btn_known");
    tap(centreOf(known));
    tap(centreOf(probe->childByName("btn_foo")));
    // Comparing the whole list checks three things at once: one call, with the button as sender,
    // and nothing added by the second tap.
    EXPECT_EQ(probe->known, std::vector<pf::Node*>{known});
}

// Covers three failures: a screen created directly, the same screen as the root of a file, and a
// file whose custom root fails its init. Each must return null, and the count of live nodes must
// end where it began.
TEST_F(BindingTest, FailedCreationLeavesNoLiveObject) {
    pf::SceneLoader::registerReader("ProbeNodeReader", ProbeNodeReader::getInstance);
    pf::SceneLoader::registerReader("BrokenScreenReader", BrokenScreenReader::getInstance);
    write("nodes/test/Probe.csb", kProbeFile);
    // The file also has a child node, so a child left over from the abandoned load would raise the
    // count as well.
    write("scenes/BrokenScreen.csb", R"({"root":{"class":"Layer","customClass":"BrokenScreen","children":[
        {"class":"Node","name":"child"}]}})");
    // Drained before the baseline is taken; otherwise objects that die later would lower the final
    // count and could hide a leak.
    pf::ReleasePool::drain();
    const int64_t before = pf::Node::liveCount();
    EXPECT_EQ(BrokenScreen::create(), nullptr);
    EXPECT_EQ(pf::SceneLoader::load("scenes/BrokenScreen.csb"), nullptr);
    // The loader reaches ProbeNode::init() inside the next load, which uses up the flag.
    ProbeNode::failNext = true;
    EXPECT_EQ(pf::SceneLoader::load("nodes/test/Probe.csb"), nullptr);
    pf::ReleasePool::drain();
    EXPECT_EQ(pf::Node::liveCount(), before);
}

// Registers only the garden's reader by hand. The nested classes must still load as their own
// types, so making the garden has to register their readers before its children are read.
TEST_F(BindingTest, GardenFileLoadsAfterOnlyItsOwnReaderAndTwiceChangesNothing) {
    pf::SceneLoader::registerReader("EdenSceneReader", T_NodeReader<EdenSceneReader, EdenScene>::getInstance);
    auto* eden = dynamic_cast<EdenScene*>(pf::SceneLoader::load("scenes/EdenScene.csb"));
    ASSERT_NE(eden, nullptr);
    struct Nested {
        std::string name;
        // A dynamic_cast check wrapped in a function, so that children of different classes fit in
        // one table.
        std::function<bool(pf::Node*)> is;
    };
    const std::vector<Nested> nested = {
        {"has_apple_node", [](pf::Node* n) { return dynamic_cast<HasAppleNode*>(n) != nullptr; }},
        {"god_level_node", [](pf::Node* n) { return dynamic_cast<GodLevelNode*>(n) != nullptr; }},
        {"header_layer", [](pf::Node* n) { return dynamic_cast<HeaderLayer*>(n) != nullptr; }},
        {"footer_node", [](pf::Node* n) { return dynamic_cast<FooterNode*>(n) != nullptr; }},
    };
    for (const Nested& n : nested) {
        SCOPED_TRACE(n.name);
        pf::Node* child = eden->childByName(n.name);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(n.is(child));
    }
    // The field is a separate file that contains further custom classes. It is loaded after the
    // garden because the readers it needs were registered by the garden.
    pf::Node* fieldFile = pf::SceneLoader::load("nodes/eden/EdenFieldLayer.csb");
    ASSERT_NE(dynamic_cast<EdenFieldLayer*>(fieldFile), nullptr);
    pf::Node* objects = fieldFile->childByName("touch_objects");
    ASSERT_NE(objects, nullptr);
    const std::vector<Nested> facilities = {
        {"tree_0", [](pf::Node* n) { return dynamic_cast<TreeLayer*>(n) != nullptr; }},
        {"levelup_machine_2", [](pf::Node* n) { return dynamic_cast<LevelUpMachineLayer*>(n) != nullptr; }},
        {"fridge", [](pf::Node* n) { return dynamic_cast<FridgeLayer*>(n) != nullptr; }},
        {"gacha", [](pf::Node* n) { return dynamic_cast<GachaMachineLayer*>(n) != nullptr; }},
        {"shop", [](pf::Node* n) { return dynamic_cast<ShopLayer*>(n) != nullptr; }},
        {"angel_farm", [](pf::Node* n) { return dynamic_cast<ConstructionAngelLayer*>(n) != nullptr; }},
    };
    for (const Nested& n : facilities) {
        SCOPED_TRACE(n.name);
        pf::Node* child = objects->childByName(n.name);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(n.is(child));
    }
    for (const char* reader :
         {"FooterNodeReader", "LevelUpMachineLayerReader", "EdenFieldLayerReader", "TreeLayerReader", "ShopLayerReader",
          "GachaMachineLayerReader", "HasAppleNodeReader", "HeaderLayerReader", "GodLevelNodeReader",
          "GodMenuLayerReader", "FridgeLayerReader", "ConstructionAngelLayerReader", "CharaProfileNodeReader",
          "CharaDetailNodeReader", "CharaListPageViewReader"}) {
        EXPECT_TRUE(pf::SceneLoader::hasReader(reader)) << reader;
    }
    // A text dump of the whole tree makes the second load comparable with the first, node by node.
    const std::string tree = pf::testing::dumpTree(eden);
    // Read before the second load, so the checks below can tell a replacement caused by the first
    // load from one caused by the repeat.
    const int replaced = warnings("reader_replaced");
    auto* again = dynamic_cast<EdenScene*>(pf::SceneLoader::load("scenes/EdenScene.csb"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pf::testing::dumpTree(again), tree);
    EXPECT_EQ(warnings("reader_replaced"), replaced);
    EXPECT_EQ(replaced, 0);
}

// Counts each callback separately, so a button wired to the wrong one is noticed.
struct FooterCounter : FooterNodeDelegate {
    void onLeft_FooterNodeDelegate() override { ++left; }
    void onCenter_FooterNodeDelegate() override { ++center; }
    void onRight_FooterNodeDelegate() override { ++right; }
    int left = 0, center = 0, right = 0;
};

// Goes the whole way from a tap on a footer button, through the handler the footer supplies for
// the name in the file, to its delegate.
TEST_F(BindingTest, GardenFooterButtonsBindToTheFootersHandlers) {
    pf::SceneLoader::registerReader("EdenSceneReader", T_NodeReader<EdenSceneReader, EdenScene>::getInstance);
    auto* eden = dynamic_cast<EdenScene*>(pf::SceneLoader::load("scenes/EdenScene.csb"));
    ASSERT_NE(eden, nullptr);
    auto* footer = dynamic_cast<FooterNode*>(eden->childByName("footer_node"));
    ASSERT_NE(footer, nullptr);
    FooterCounter counter;
    // The garden shows its footer once the tutorial is past its garden steps, and takes the
    // footer's delegate on entry.
    TutorialManager::getInstance()->setCurrentRoute(16);
    // Its one-time explanations already seen: no guide covers the footer.
    for (int extra : {6, 10, 11}) TutorialManager::getInstance()->setDoneExtraStatus(extra);
    // The tutorial state above must be set first, because the garden decides on entry whether the
    // footer is shown.
    scene()->addChild(eden);
    // Has to come after addChild(): on entry the garden makes its own choice of delegate, which
    // would overwrite this one.
    footer->setDelegate(&counter);
    tap(centreOf(footer->childByName("btn_left")));
    tap(centreOf(footer->childByName("btn_right")));
    tap(centreOf(footer->childByName("btn_right")));
    EXPECT_EQ(counter.left, 1);
    EXPECT_EQ(counter.center, 0);
    // One tap on the left and two on the right: the uneven counts would expose swapped buttons.
    EXPECT_EQ(counter.right, 2);
    // counter lives on this function's stack while the footer stays in the scene, so the pointer
    // is cleared before counter disappears.
    footer->setDelegate(nullptr);
}

// The battle screen follows the same rule as the garden: only its own reader is registered by
// hand, and the nested nodes still come out as their own classes.
TEST_F(BindingTest, BattleFileRegistersItsNestedReaders) {
    pf::SceneLoader::registerReader("PlaySceneReader", T_NodeReader<PlaySceneReader, PlayScene>::getInstance);
    auto* play = dynamic_cast<PlayScene*>(pf::SceneLoader::load("scenes/PlayScene.csb"));
    ASSERT_NE(play, nullptr);
    EXPECT_NE(dynamic_cast<EnemyStatusNode*>(play->childByName("enemy_status_node")), nullptr);
    EXPECT_NE(dynamic_cast<EnemyTimeNode*>(play->childByName("enemy_time_node")), nullptr);
    EXPECT_NE(dynamic_cast<DeckLayer*>(play->childByName("deck_layer")), nullptr);
    EXPECT_NE(dynamic_cast<CharaListPageView*>(play->childByName("chara_list")), nullptr);
    // Only the registration is checked here, not a node of that class in the tree.
    EXPECT_TRUE(pf::SceneLoader::hasReader("PlayCharaSelectCellLayerReader"));
}

// Makes each screen twice, once bare through create() and once wrapped through createScene(), in
// one shared registry. The arguments given to createScene() are just enough to build each scene.
TEST_F(BindingTest, EveryScreenFactoryAndSceneBuilder) {
    struct Screen {
        // Serves as the expected class name and, with "Reader" added, as the reader's name:
        // "EdenScene" gives "EdenSceneReader".
        std::string cls;
        std::function<pf::Node*()> create;
        std::function<pf::Scene*()> createScene;
    };
    const std::vector<Screen> screens = {
        {"Opening0Scene", [] { return Opening0Scene::create(); },
         [] { return Opening0Scene::createScene(BaseOpeningScene::kFromFirstRun); }},
        {"Opening1Scene", [] { return Opening1Scene::create(); },
         [] { return Opening1Scene::createScene(BaseOpeningScene::kFromFirstRun); }},
        {"StoryScene", [] { return StoryScene::create(); },
         [] { return StoryScene::createScene(2, StoryScene::kFromOpening); }},
        {"EdenScene", [] { return EdenScene::create(); }, [] { return EdenScene::createScene(); }},
        {"HelpScene", [] { return HelpScene::create(); }, [] { return HelpScene::createScene(); }},
        {"StageSelectScene", [] { return StageSelectScene::create(); },
         [] { return StageSelectScene::createScene(StageSelectConst::Mode::First); }},
        {"PlayScene", [] { return PlayScene::create(); }, [] { return PlayScene::createScene(); }},
        {"GachaFirstScene", [] { return GachaFirstScene::create(); },
         [] { return GachaFirstScene::createScene({39}, {false}); }},
        {"GachaSecondScene", [] { return GachaSecondScene::create(); },
         [] { return GachaSecondScene::createScene(39, ConstEnum::GachaMode::One, false); }},
        {"GachaListScene", [] { return GachaListScene::create(); },
         [] {
             return GachaListScene::createScene({1, 2}, {false, true});
         }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.cls);
        pf::Node* made = s.create();
        ASSERT_NE(made, nullptr);
        EXPECT_NE(dynamic_cast<BaseScene*>(made), nullptr);
        EXPECT_EQ(made->className(), s.cls);
        pf::Scene* wrapped = s.createScene();
        ASSERT_NE(wrapped, nullptr);
        // An ASSERT, because the next line indexes the first child and would read past the end of
        // an empty list.
        ASSERT_EQ(wrapped->childCount(), 1u);
        pf::Node* root = wrapped->children()[0];
        EXPECT_EQ(root->className(), s.cls);
        // The root must fill the whole 640 by 1136 design area, even though it is made in code and
        // not by a scene of the test.
        EXPECT_EQ(root->contentSize(), pf::Size(640, 1136));
        EXPECT_TRUE(pf::SceneLoader::hasReader(s.cls + "Reader"));
    }
    // No reader is registered by hand in this test, so these two can only come from making the
    // screens above.
    EXPECT_TRUE(pf::SceneLoader::hasReader("StoryKemonoNodeReader"));
    EXPECT_TRUE(pf::SceneLoader::hasReader("ListEggNodeReader"));
    // Every screen was made twice, so registering a reader again must count as no change.
    EXPECT_EQ(warnings("reader_replaced"), 0);
}

}  // namespace

namespace {

class PurchaseTest : public framework::FrameworkTest {
protected:
    // A garden in the running scene is the starting point for each test here. If the ASSERT fails,
    // GoogleTest skips the test body, so the tests can use eden without checking it.
    void SetUp() override {
        FrameworkTest::SetUp();
        pf::SceneLoader::registerReader("EdenSceneReader", T_NodeReader<EdenSceneReader, EdenScene>::getInstance);
        eden = dynamic_cast<EdenScene*>(pf::SceneLoader::load("scenes/EdenScene.csb"));
        ASSERT_NE(eden, nullptr);
        scene()->addChild(eden);
    }
    // Handlers run inside this call: the tests check the result right after it, with no step in
    // between.
    static void send(const char* event) { pf::CustomEvents::instance().dispatch(event); }
    EdenScene* eden = nullptr;
};

// Each of the three purchase results must take the cover away. Completion also thanks the player
// and closes the shop, while the other two only need to free the screen.
TEST_F(PurchaseTest, CoverUntilTheListenerReportsThenThanksAndTheShopCloses) {
    eden->showPurchaseLoading();
    pf::Node* cover = eden->childByTag(EdenScene::kTagPurchaseLoading);
    ASSERT_NE(dynamic_cast<LoadingModalLayer*>(cover), nullptr);
    EXPECT_EQ(cover->z(), 5);
    for (const char* event : {PurchaseEventConst::Canceled, PurchaseEventConst::Failed}) {
        send(event);
        EXPECT_EQ(eden->childByTag(EdenScene::kTagPurchaseLoading), nullptr) << event;
        // Puts the cover back for the next event. After the last round it stays up, and that is
        // the cover the completion event has to remove.
        eden->showPurchaseLoading();
    }

    ShopModalLayer* shop = ShopModalLayer::create();
    ASSERT_NE(shop, nullptr);
    // The shop is opened by hand here, so the test gives it the garden's shop tag and container
    // itself.
    shop->setTag(EdenScene::kTagShopModal);
    pf::Node* modals = eden->childByName("container_modal");
    ASSERT_NE(modals, nullptr);
    modals->addChild(shop);
    shop->show();
    // Lets the shop's opening run before the event starts its closing.
    seconds(0.3);

    send(PurchaseEventConst::Complated);
    EXPECT_EQ(eden->childByTag(EdenScene::kTagPurchaseLoading), nullptr);
    // Closing has only begun at this point; the container is empty once the 0.35 seconds below
    // have passed.
    EXPECT_TRUE(shop->isClosing());
    SimpleModalLayer* thanks = nullptr;
    // The thanks dialog is a direct child of the garden and not of container_modal, which is why
    // that container can be empty at the end while the dialog is still open.
    for (pf::Node* c : eden->children())
        if (auto* d = dynamic_cast<SimpleModalLayer*>(c)) thanks = d;
    ASSERT_NE(thanks, nullptr);
    auto* label = dynamic_cast<pf::ui::Text*>(thanks->getModalNode()->childByName("container")->childByName("label"));
    EXPECT_EQ(label->string(), "ご購入ありがとうございます\n引き続きお楽しみください");
    // Two lines means that only the written line break splits the text and neither sentence wraps.
    EXPECT_EQ(label->label()->lineCount(), 2u);
    seconds(0.35);
    EXPECT_TRUE(modals->children().empty());
}

// Listening is tied to being on screen: a garden that is alive but removed must ignore events, and
// a destroyed one must no longer be reached by them.
TEST_F(PurchaseTest, AGardenOffScreenHearsNothingAndAGoneOneIsForgotten) {
    eden->showPurchaseLoading();
    // Keeps the garden alive after it leaves the scene, so its cover can still be inspected.
    eden->retain();
    eden->removeFromParent(false);
    send(PurchaseEventConst::Canceled);
    // The cover is still there, so the detached garden did not act on the event.
    EXPECT_NE(eden->childByTag(EdenScene::kTagPurchaseLoading), nullptr);
    eden->release();  // the garden is gone: its listeners go with it
    // Drops references still waiting in the pool, so the garden is really destroyed before the
    // next events. From here on eden points to nothing and must not be used.
    pf::ReleasePool::drain();
    // These two sends have no expectation after them: the test passes if dispatching reaches no
    // destroyed garden and so does not crash.
    send(PurchaseEventConst::Complated);
    send(PurchaseEventConst::Failed);
}

}  // namespace
