// The engine classes a scene file can hold: widgets with their properties and click handlers,
// particles and skeletons.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "SceneFixture.h"
#include "app/Stage.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "scene/Particles.h"
#include "scene/Scene.h"
#include "scene/Skeleton.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/NodeReader.h"
#include "testing/Hooks.h"
#include "ui/Button.h"
#include "ui/Text.h"

using pf::Node;
using pf::Ref;

namespace {

// Knows one callback name and answers it with a function that captures this, so the function must
// not outlive the handler. Other names get an empty ClickFn, which stands for "not known here".
class Handler : public Node, public pf::CallbackHandler {
public:
    static Handler* create() { return pf::createObject<Handler>(); }
    ClickFn onLocateClickCallback(const std::string& n) override {
        if (n == "onClickOk") return [this](Node* sender) { clicked = sender; };
        return {};
    }
    Node* clicked = nullptr;
};

class EngineClassesTest : public SceneFixture {
protected:
    // The base set-up comes first because write() needs its temporary directory. Clearing the
    // trace lets the checks for absent warnings see only what the test itself caused.
    void SetUp() override {
        SceneFixture::SetUp();
        pf::testing::resetStage();
        pf::Trace::instance().clear();
        // Rate times lifespan gives the steady count: 40 per second * 0.25 s = 10 particles, well
        // under the maximum of 100, so the limit plays no part in the counts below.
        write("particle/kira.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>0.5</real><key>emissionRate</key><real>40</real>
<key>particleLifespan</key><real>0.25</real><key>startParticleSize</key><real>16</real>
<key>finishParticleSize</key><real>4</real><key>maxParticles</key><integer>100</integer>
</dict></plist>)");
        // Bounds are x, y, width and height around the skeleton's origin: from -60 to 60 across
        // and 200 high. The tests derive their expected rectangles from these numbers, so a change
        // here moves those too.
        write("boss/boss.json", R"({"bounds":[-60,0,120,200],"skins":["default","angry"],
      "animations":{"idle":{"duration":1.0},"_die":{"duration":0.5}}})");
        write("boss/boss.atlas", "boss.png\nsize: 256,256\n");
    }
    // Undoes SetUp in reverse: the stage and the release pool go first, while the files and the
    // loader's registry are still in place.
    void TearDown() override {
        pf::testing::resetStage();
        pf::ReleasePool::drain();
        SceneFixture::TearDown();
    }
    // Puts root under a new scene and makes that the running one. A step counts as 1/60 s, so 16
    // frames are about 0.27 s.
    void run(Node* root, int frames) {
        pf::Scene* scene = pf::Scene::create();
        scene->addChild(root);
        pf::Stage::instance().run(scene);
        pf::Stage::instance().steps(frames);
    }
};

}  // namespace

TEST_F(EngineClassesTest, WidgetsTakeTheirPropertiesAndClickHandlers) {
    write("nodes/Dialog.csb", R"({"root":{"class":"Node","name":"dialog","size":[400,300],"children":[
    {"class":"Button","name":"btn_ok","pos":[200,50],"size":[120,48],
     "props":{"title":"OK","titleFontSize":24,"pressZoom":0.1},
     "callback":{"type":"Click","name":"onClickOk"}},
    {"class":"Text","name":"message","props":{"text":"こんにちは","fontSize":22,"hAlign":"center"}},
    {"class":"Particles","name":"kira","props":{"file":"particle/kira.plist","autoRemove":true}},
    {"class":"Skeleton","name":"boss","pos":[100,0],
     "props":{"json":"boss/boss.json","atlas":"boss/boss.atlas","scale":0.5,"animation":"idle"}}]}})");
    Ref<Node> dialog = pf::SceneLoader::load("nodes/Dialog.csb");
    ASSERT_TRUE(dialog) << pf::SceneLoader::lastError();
    auto* ok = dynamic_cast<pf::ui::Button*>(dialog->childByName("btn_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->contentSize(), pf::Size(120, 48));
    auto* msg = dynamic_cast<pf::ui::Text*>(dialog->childByName("message"));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->string(), "こんにちは");
    auto* kira = dynamic_cast<pf::Particles*>(dialog->childByName("kira"));
    ASSERT_NE(kira, nullptr);
    EXPECT_TRUE(kira->isAutoRemove());
    auto* boss = dynamic_cast<pf::Skeleton*>(dialog->childByName("boss"));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->animation(), "idle");
    // Scaled by 0.5 the bounds become -30, 0, 60, 100; the position (100, 0) then moves x to 70.
    EXPECT_EQ(boss->skeletonBoundingBox(), pf::Rect(70, 0, 60, 100));
    EXPECT_FALSE(pf::Trace::instance().has("warn."));
}

TEST_F(EngineClassesTest, AButtonCallsTheHandlerOfItsFileWithItselfAsSender) {
    // A builder is found by the entry's "class". It has to apply the entry's properties itself, or
    // the node would lack the name and size given in the file.
    pf::SceneLoader::registerBuilder("HandlerNode", [](const pf::SceneEntry& e) -> Node* {
        Handler* h = Handler::create();
        pf::NodeReader::applyEntryProperties(h, e);
        return h;
    });
    // With the anchor in its middle the button covers x 220..420 and y 528..608, so a touch at
    // (320, 568) lands in its centre.
    write("nodes/H.csb", R"({"root":{"class":"HandlerNode","name":"h","size":[640,1136],"children":[
    {"class":"Button","name":"btn_ok","pos":[320,568],"size":[200,80],"anchor":[0.5,0.5],
     "callback":{"type":"Click","name":"onClickOk"}}]}})");
    Node* root = pf::SceneLoader::load("nodes/H.csb");
    ASSERT_NE(root, nullptr);
    run(root, 1);
    pf::Stage::instance().queueTouch(pf::TouchPhase::Began, 0, pf::Point(320, 568));
    pf::Stage::instance().step();
    pf::Stage::instance().queueTouch(pf::TouchPhase::Ended, 0, pf::Point(320, 568));
    pf::Stage::instance().step();
    EXPECT_EQ(static_cast<Handler*>(root)->clicked, root->childByName("btn_ok"));
}

TEST_F(EngineClassesTest, ParticlesReportActivityAndRemoveThemselvesALifespanAfterTheEnd) {
    pf::Particles* ps = pf::Particles::create("particle/kira.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->duration(), 0.5f);
    EXPECT_FLOAT_EQ(ps->emissionRate(), 40.f);
    EXPECT_FLOAT_EQ(ps->startSize(), 16.f);
    EXPECT_FLOAT_EQ(ps->endSize(), 4.f);
    ps->setAutoRemove(true);
    // Keeps the particles alive after they leave their parent; without it the later checks could
    // read a freed object.
    Ref<pf::Particles> keep(ps);
    Node* holder = Node::create();
    holder->addChild(ps);
    run(holder, 16);  // 0.25 s: emitting, a lifespan of particles alive
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->particleCount(), 10);
    pf::Stage::instance().steps(16);  // past its duration
    EXPECT_FALSE(ps->isActive());
    // Emission has ended after 32 frames (0.53 s), but the last particles still have time left, so
    // the node stays.
    EXPECT_NE(ps->parent(), nullptr);
    pf::Stage::instance().steps(16);  // one lifespan later
    // 48 frames are 0.8 s, past the 0.5 s duration plus the 0.25 s lifespan.
    EXPECT_EQ(ps->parent(), nullptr);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(pf::Particles::create("particle/none.plist"), nullptr);
    EXPECT_TRUE(pf::Trace::instance().has("warn.res_missing", "particle/none.plist"));
}

TEST_F(EngineClassesTest, SkeletonsTrackSkinsAnimationsAndBounds) {
    pf::Skeleton* s = pf::Skeleton::create("boss/boss.json", "boss/boss.atlas", 2.f);
    ASSERT_NE(s, nullptr);
    // Leaves the position out: scale 2 gives -120, 0, 240, 400. skeletonBoundingBox() adds it, so
    // at (320, 100) the left edge is 320 - 120 = 200 and the lower edge 100.
    EXPECT_EQ(s->bounds(), pf::Rect(-120, 0, 240, 400));
    s->setPosition(pf::Point(320, 100));
    EXPECT_EQ(s->skeletonBoundingBox(), pf::Rect(200, 100, 240, 400));
    EXPECT_EQ(s->skin(), "default");
    EXPECT_TRUE(s->setSkin("angry"));
    EXPECT_FALSE(s->setSkin("happy"));
    EXPECT_TRUE(s->setAnimation(0, "idle", true));
    Node* holder = Node::create();
    holder->addChild(s);
    run(holder, 90);
    EXPECT_TRUE(s->isLooping());
    // The tolerance of 0.02 s is a little more than one frame (0.0167 s), which leaves room for a
    // start that is one frame off.
    EXPECT_NEAR(s->trackTime(), 0.5f, 0.02f);  // 1.5 s into a 1 s loop
    ASSERT_TRUE(s->setAnimation(0, "_die", false));
    pf::Stage::instance().steps(40);
    EXPECT_TRUE(s->isComplete());
    // An empty name empties the track without a warning; an unknown one warns.
    pf::Trace::instance().clear();
    EXPECT_TRUE(s->setAnimation(0, "", true));
    EXPECT_EQ(s->animation(), "");
    EXPECT_FALSE(s->isLooping());
    EXPECT_TRUE(pf::Trace::instance().has("skeleton.anim", "track=0 name=\"\""));
    EXPECT_FALSE(pf::Trace::instance().has("warn."));
    EXPECT_FALSE(s->setAnimation(0, "dance", true));
    EXPECT_TRUE(pf::Trace::instance().has("warn.skeleton_anim", "dance"));
    EXPECT_EQ(pf::Skeleton::create("boss/boss.json", "boss/none.atlas"), nullptr);
}

TEST_F(EngineClassesTest, SkeletonLoadingKeepsTheCallersNumericLocale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the text setlocale points to may be overwritten by the next call.
    std::string saved = before ? before : "C";
    // A locale with a decimal comma when one is installed; the data still reads with points.
    const char* comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // If that locale is not installed the call above changes nothing, and the test goes on with
    // the locale already in force.
    std::string active = std::setlocale(LC_NUMERIC, nullptr);
    Ref<pf::Skeleton> s = pf::Skeleton::create("boss/boss.json", "boss/boss.atlas", 0.25f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bounds(), pf::Rect(-15, 0, 30, 50));
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), active);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    (void)comma;
}

TEST_F(EngineClassesTest, TheLayoutPassPlacesChildrenByTheirLayoutSettings) {
    write("nodes/L.csb", R"({"root":{"class":"Panel","name":"p","size":[400,200],"children":[
    {"class":"Button","name":"close","size":[40,40],"anchor":[0.5,0.5],
     "layout":{"hEdge":"right","vEdge":"top","right":10,"top":10}}]}})");
    Ref<Node> root = pf::SceneLoader::load("nodes/L.csb");
    ASSERT_TRUE(root) << pf::SceneLoader::lastError();
    Node* close = root->childByName("close");
    ASSERT_NE(close, nullptr);
    // The anchor is in the middle, so half the size counts as well as the margin: x = 400 - 10 -
    // 20 = 370, y = 200 - 10 - 20 = 170.
    EXPECT_EQ(close->position(), pf::Point(370, 170));
    EXPECT_FALSE(pf::Trace::instance().has("warn."));
}
