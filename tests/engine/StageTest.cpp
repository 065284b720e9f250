// Stage: the scene stack, hook order through every change, the view, the step.
#include "EngineFixture.h"
#include "app/Application.h"
#include "app/View.h"

using namespace pf;
using enginetest::EngineTest;
using enginetest::Log;
using enginetest::LoggingScene;

namespace {

class StageTest : public EngineTest {
protected:
    Log log;  // outlives TearDown, which still exits the scenes
};

enum class Op { Replace, Push, Pop };

// One row of the table: the change to make and the hooks expected in two stretches, split at the
// step that applies it. A change without a fade has all its hooks in the first stretch and an
// empty second one.
struct ChangeCase {
    const char* label;
    Op op;
    float fade;   // 0: no transition
    Log atStart;  // the hooks right after the change is applied
    Log atEnd;    // the hooks once a fade has run out
};

class StageChanges : public StageTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(StageChanges, HooksOnBothScenesInOrder) {
    const ChangeCase& c = GetParam();
    LoggingScene* a = LoggingScene::create("A", &log);
    stage().run(a);
    step();
    // A pop needs a scene to return to, so B goes on top of A first and the change then runs from
    // B back to A.
    if (c.op == Op::Pop) {
        stage().pushScene(LoggingScene::create("B", &log));
        step();
    }
    // Drops the hooks of the setup, so that the log holds only what the change itself causes.
    log.clear();
    switch (c.op) {
        case Op::Replace:
        case Op::Push: {
            Scene* b = LoggingScene::create("B", &log);
            // The transition wraps the incoming scene and is itself a scene, so both forms go
            // through the same stage calls.
            Scene* next = c.fade > 0 ? FadeTransition::create(c.fade, b) : b;
            if (c.op == Op::Replace) {
                stage().replaceScene(next);
            } else {
                stage().pushScene(next);
            }
            break;
        }
        case Op::Pop:
            if (c.fade > 0) {
                // The stage hands over the scene below the popped one, and the function returns
                // what to show instead, here a fade into that scene.
                stage().popSceneWith([&](Scene* below) { return FadeTransition::create(c.fade, below); });
            } else {
                stage().popScene();
            }
            break;
    }
    // Requests wait for the step: this one applies the change, and a fade starts in it without
    // running out.
    step();
    EXPECT_EQ(log, c.atStart) << c.label;
    log.clear();
    // A step is 1/60 s, so a fade of 0.5 takes 30 steps and gets 31 here. Without a fade this is a
    // single step, in which no further hook may run.
    step(static_cast<int>(c.fade * 60) + 1);
    EXPECT_EQ(log, c.atEnd) << c.label;
    // Whichever way the change was made, the wrapper is gone at the end and the real scene runs.
    EXPECT_FALSE(stage().runningScene()->isTransition());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageChanges,
    ::testing::Values(
        ChangeCase{"replace", Op::Replace, 0, {"A.out_start", "A.exit", "A.cleanup", "B.enter", "B.in_done"}, {}},
        ChangeCase{"push", Op::Push, 0, {"A.out_start", "A.exit", "B.enter", "B.in_done"}, {}},
        ChangeCase{"pop", Op::Pop, 0, {"B.out_start", "B.exit", "B.cleanup", "A.enter", "A.in_done"}, {}},
        ChangeCase{"replace fade", Op::Replace, 0.5f, {"A.out_start", "B.enter"}, {"A.exit", "A.cleanup", "B.in_done"}},
        ChangeCase{"push fade", Op::Push, 0.5f, {"A.out_start", "B.enter"}, {"A.exit", "B.in_done"}},
        ChangeCase{"pop fade", Op::Pop, 0.5f, {"B.out_start", "A.enter"}, {"B.exit", "B.cleanup", "A.in_done"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        // Test names may hold only letters, digits and underscores, so "replace fade" becomes
        // "replace_fade".
        std::string s = info.param.label;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST_F(StageTest, FadeLastsItsScaledDurationAndDropsTouchesMeanwhile) {
    stage().run(LoggingScene::create("A", &log));
    step();
    // Twice the speed halves the fade: one second asked for is 30 steps of 1/60 s instead of 60.
    stage().scheduler().setTimeScale(2);
    LoggingScene* b = LoggingScene::create("B", &log);
    int touches = 0;
    TouchListener* l = TouchListener::create();
    l->onBegin = [&](Touch*) {
        ++touches;
        return true;
    };
    // Bound to the incoming scene, so a touch let through during the fade would be counted.
    stage().events().addListener(l, b);
    stage().replaceScene(FadeTransition::create(1, b));
    step();
    EXPECT_TRUE(stage().isFading());
    stage().events().dispatchTouch(TouchPhase::Began, 1, Point(5, 5));
    // The step above applied the change. After 29 more the fade is still one short of its 30, and
    // the next step ends it.
    step(29);
    EXPECT_TRUE(stage().isFading());
    step();
    EXPECT_FALSE(stage().isFading());
    EXPECT_EQ(stage().runningScene(), b);
    EXPECT_EQ(touches, 0);
    // A new id, sent once the fade is over, does reach the listener; the first touch was dropped
    // and left the count at 0.
    stage().events().dispatchTouch(TouchPhase::Began, 2, Point(5, 5));
    EXPECT_EQ(touches, 1);
    // Let through on request, touches reach the incoming scene during a fade.
    stage().setDropTouchesDuringFade(false);
    LoggingScene* c = LoggingScene::create("C", &log);
    TouchListener* lc = TouchListener::create();
    lc->onBegin = [&](Touch*) {
        // Adds 10 so that the two listeners can be told apart: 1 from before and 10 now make 11,
        // while a touch that also reached b's listener would make 12.
        touches += 10;
        return false;
    };
    stage().events().addListener(lc, c);
    stage().replaceScene(FadeTransition::create(1, c));
    step(2);
    ASSERT_TRUE(stage().isFading());
    stage().events().dispatchTouch(TouchPhase::Began, 3, Point(5, 5));
    EXPECT_EQ(touches, 11);
}

// Two requests made before one step do not queue up. The second takes the place of the first, so B
// gets no hook at all and A goes straight to C.
TEST_F(StageTest, TheLaterOfTwoRequestsInOneStepWinsWithAWarning) {
    stage().run(LoggingScene::create("A", &log));
    step();
    log.clear();
    stage().replaceScene(LoggingScene::create("B", &log));
    stage().replaceScene(LoggingScene::create("C", &log));
    step();
    EXPECT_EQ(warnings("scene_change_twice"), 1);
    EXPECT_EQ(log, (Log{"A.out_start", "A.exit", "A.cleanup", "C.enter", "C.in_done"}));
}

TEST_F(StageTest, ARequestDuringAFadeWaitsForItsEnd) {
    stage().run(LoggingScene::create("A", &log));
    step();
    stage().pushScene(FadeTransition::create(0.5f, LoggingScene::create("B", &log)));
    // The first step applies the push and the other four run the fade, which needs 30 in all.
    step(5);
    log.clear();
    stage().popScene();  // a story that ends inside its own push
    // Brings the fade to 29 of its 30 steps. The pop is still held back, so no hook has run.
    step(25);
    EXPECT_EQ(log, Log{});
    step();
    // The last step of the fade first completes the push, up to B.in_done, and then carries out
    // the waiting pop in the same step. B therefore never leaves before it has fully arrived.
    EXPECT_EQ(log, (Log{"A.exit", "B.in_done", "B.out_start", "B.exit", "B.cleanup", "A.enter", "A.in_done"}));
    EXPECT_EQ(stage().sceneStack().size(), 1u);
}

TEST_F(StageTest, PushKeepsTheCoveredSceneAndItsWorkPaused) {
    LoggingScene* a = LoggingScene::create("A", &log);
    stage().run(a);
    step();
    Node* n = Node::create();
    a->addChild(n);
    // 60 points in one second is one point for each step of 1/60 s, so the position below reads as
    // the number of steps in which the action ran.
    n->runAction(MoveBy::create(1, Point(60, 0)));
    step(10);
    stage().pushScene(Scene::create());
    // Of these 20 steps only the first, which applies the push, moves the node: 10 + 1 = 11. The
    // other 19 pass while its scene is covered.
    step(20);
    EXPECT_NEAR(n->position().x, 11, 1e-3);  // the step of the push still ran it
    stage().popScene();
    step(10);
    // Re-entered at the end of the pop's step, it moved in the nine after.
    EXPECT_NEAR(n->position().x, 20, 1e-3);
    EXPECT_EQ(stage().runningScene(), a);
}

TEST_F(StageTest, PoppingTheLastSceneEndsTheGame) {
    stage().run(LoggingScene::create("A", &log));
    step();
    log.clear();
    // A fade is asked for, but with no scene left to fade to none runs: the last scene gets its
    // exit and cleanup within the next step and the stage ends.
    stage().popSceneWith([](Scene* below) { return FadeTransition::create(1, below); });
    step();
    EXPECT_TRUE(stage().hasEnded());
    EXPECT_EQ(log, (Log{"A.out_start", "A.exit", "A.cleanup"}));
    EXPECT_EQ(stage().runningScene(), nullptr);
    stage().run(Scene::create());  // ignored once ended
    step();
    EXPECT_EQ(stage().runningScene(), nullptr);
}

// ShowAll takes the smaller of the two ratios, frame width / 640 and frame height / 1136, so the
// whole design stays visible. For 1536 x 2048 these are 2.4 and about 1.803, and the height
// decides; for 1080 x 1920 they are 1.6875 and about 1.690, and the width does.
TEST_F(StageTest, ShowAllFitsTheDesignIntoAnyFrame) {
    struct FitCase {
        Size frame;
        float scale;
    };
    for (const FitCase& c : {FitCase{{640, 1136}, 1}, FitCase{{640, 960}, 960.f / 1136},
                             FitCase{{1080, 1920}, 1080.f / 640}, FitCase{{1536, 2048}, 2048.f / 1136}}) {
        View* v = View::create("Ardelane");
        v->setFrameSize(c.frame);
        v->setDesignSize(640, 1136, Fit::ShowAll);
        EXPECT_FLOAT_EQ(v->scaleX(), c.scale) << c.frame.toString();
        EXPECT_EQ(v->visibleSize(), Size(640, 1136));
        EXPECT_EQ(v->visibleOrigin(), Point());
        stage().setView(v);
        EXPECT_EQ(stage().visibleSize(), Size(640, 1136));
        // The letterboxed centre maps to the design centre.
        Point mid = v->frameToDesign(Point(c.frame.width / 2, c.frame.height / 2));
        // For 640 x 960 the scale is about 0.845, which leaves a design 540.8 wide between side
        // bars of 49.6. The centre x of 320 then maps to (320 - 49.6) / 0.845 = 320; without
        // taking off the bar it would come out near 379.
        EXPECT_NEAR(mid.x, 320, 1e-3);
        EXPECT_NEAR(mid.y, 568, 1e-3);
    }
    stage().setView(nullptr);
}

TEST_F(StageTest, AStepFromInsideAStepIsRefused) {
    Scene* s = runScene();
    // With a delay of 0 the function runs inside the next step, which is where it asks for another
    // one.
    s->scheduleOnce([](float) { Stage::instance().step(); }, 0, "nested");
    uint64_t before = Clock::instance().frame();
    step();
    // Only the outer step counts a frame; the inner call is turned away with one warning.
    EXPECT_EQ(Clock::instance().frame(), before + 1);
    EXPECT_EQ(warnings("stage_reentrant_step"), 1);
}

TEST_F(StageTest, WhileTheLoopIsStoppedOnlyTimeMoves) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    n->runAction(MoveBy::create(1, Point(60, 0)));
    stage().stopLoop();
    double wall = Clock::instance().wallNow();
    step(30);
    EXPECT_EQ(n->position().x, 0.f);
    // 30 steps of 1/60 s still add half a second to the wall clock, although the action stood
    // still.
    EXPECT_NEAR(Clock::instance().wallNow() - wall, 0.5, 1e-6);
    stage().startLoop();
    step(30);
    // 30 steps give 30 points: the time that passed while the loop was stopped is not made up for.
    EXPECT_NEAR(n->position().x, 30, 1e-3);
}

TEST_F(StageTest, LayoutPassRunsMarkedNodesParentsFirstBeforeInput) {
    Scene* s = runScene();
    std::vector<std::string> order;
    // Records the order of the layout calls through a pointer to the vector that the touch
    // listener also writes to, so layout and input end up in one sequence.
    struct LaidOut : Node {
        std::vector<std::string>* order = nullptr;
        void doLayout() override { order->push_back(name()); }
    };
    LaidOut* outer = createObject<LaidOut>();
    LaidOut* inner = createObject<LaidOut>();
    outer->order = inner->order = &order;
    outer->setName("outer");
    inner->setName("inner");
    s->addChild(outer);
    outer->addChild(inner);
    TouchListener* l = TouchListener::create();
    l->onBegin = [&](Touch*) {
        order.push_back("touch");
        return false;
    };
    stage().events().addListener(l, s);
    stage().setDrawingEnabled(false);
    // Marked child first, and the child twice, so the expected order can come neither from the
    // order of marking nor from one run for each mark.
    stage().markForLayout(inner);
    stage().markForLayout(outer);
    stage().markForLayout(inner);
    // Queued rather than dispatched, so that it is delivered within the step and its place after
    // the layout can be seen.
    stage().queueTouch(TouchPhase::Began, 1, Point(1, 1));
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "touch"}));
}

}  // namespace

namespace {

TEST_F(StageTest, SceneChangesAreTracedWithTheSceneShown) {
    stage().run(LoggingScene::create("A", &log));
    step();
    Scene* wrapper = Scene::create();
    wrapper->addChild(LoggingScene::create("B", &log));  // a screen root inside a plain scene
    stage().replaceScene(FadeTransition::create(0.1f, wrapper));
    // A fade of 0.1 takes 6 steps after the one that applies it, so 8 are enough to see it end.
    step(8);
    std::vector<std::string> lines;
    for (const TraceRecord& r : Trace::instance().channel("scene.")) lines.push_back(r.channel + " " + r.text);
    // A plain scene is traced together with the screen root inside it. The transition's name
    // stands in front when the change is asked for, but no longer when the scene is shown.
    EXPECT_EQ(lines, (std::vector<std::string>{"scene.run LoggingScene", "scene.show LoggingScene",
                                               "scene.replace FadeTransition Scene LoggingScene",
                                               "scene.show Scene LoggingScene"}));
}

struct TestApp : Application {
    bool onLaunch() override { return true; }
};

TEST_F(StageTest, TheApplicationIsTheLatestLiveOneAndOpensUrlsByTrace) {
    EXPECT_EQ(Application::instance(), nullptr);
    {
        // The inner block ends the application's life before the last check, which expects the
        // instance to be null again.
        TestApp app;
        EXPECT_EQ(Application::instance(), &app);
        EXPECT_TRUE(app.openUrl("https://example.invalid/terms"));
        EXPECT_TRUE(Trace::instance().has("app.open_url", "https://example.invalid/terms"));
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

}  // namespace

namespace {
// A constant initial value is in place before any code runs at load time, so a hook that runs
// early finds 0 here and its count is not overwritten later.
int gLoadHookRuns = 0;
void countLoad() {
    ++gLoadHookRuns;
}
}  // namespace
PF_LIBRARY_LOAD_HOOK(countLoad)

namespace {

// Needs no stage. A count of 1 shows both that the hook ran without being called here and that it
// ran no more than once.
TEST(LibraryLoadHook, RanOnceBeforeTheTests) {
    EXPECT_EQ(gLoadHookRuns, 1);
}

}  // namespace
