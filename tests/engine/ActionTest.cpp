// Actions: values at exact times, end states, composites under time scale, re-entrancy.
#include <cmath>
#include <functional>

#include "EngineFixture.h"
#include "scene/FrameDisplay.h"
#include "scene/Progressive.h"

using namespace pf;
using enginetest::EngineTest;

namespace {

// Runs actions on nodes of a live scene and compares positions, scales, opacities and call counts
// after an exact number of steps. A step counts 1/60 s multiplied by the scheduler's time scale,
// which is how the expected step numbers are derived. A table of cases covers the value curves,
// and single tests cover composites, stopping, removal, pausing and cloning. Small node types
// stand in for bars and sprites and record what actions do to them.
class ActionTest : public EngineTest {
protected:
    // The node is put on a running scene because actions on a node outside the stage wait. Each
    // call starts a new scene, so a test calls it once and hangs further nodes below the result.
    Node* runningNode() {
        Scene* s = runScene();
        Node* n = Node::create();
        s->addChild(n);
        return n;
    }
};

// One row of the value table. The action is given as a factory, so it is created inside the
// running test, and read picks the one number to compare. The tolerance applies to the three
// readings on the way; the end value is compared exactly.
struct ValueCase {
    const char* label;
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    float at25, at50, at75, atEnd;
    float tolerance = 1e-3f;
};

// Joins the scene helper with the parameter interface, so each row of the table becomes a test of
// its own.
class ActionValues : public ActionTest, public ::testing::WithParamInterface<ValueCase> {};

// Every case runs 1 s from position (0, 0), scale 1, opacity 255 (unless the action sets
// its own start); values are read after 15, 30, 45 and 60 steps.
TEST_P(ActionValues, ValueAtQuartersAndExactEnd) {
    const ValueCase& c = GetParam();
    Node* n = runningNode();
    n->runAction(c.make());
    // This step and the 14 after it make 15, or 0.25 s. Each later block of 15 adds another
    // quarter.
    step();  // the action starts with the next step
    // The first running step already counts 1/60 s.
    stage().steps(14);
    EXPECT_NEAR(c.read(n), c.at25, c.tolerance) << c.label << " at 0.25";
    stage().steps(15);
    EXPECT_NEAR(c.read(n), c.at50, c.tolerance) << c.label << " at 0.5";
    stage().steps(15);
    EXPECT_NEAR(c.read(n), c.at75, c.tolerance) << c.label << " at 0.75";
    stage().steps(15);
    // The final value must be hit exactly. An action that only added up its small changes could
    // end a rounding error away from its target.
    EXPECT_EQ(c.read(n), c.atEnd) << c.label << " at the end";
    EXPECT_EQ(n->runningActionCount(), 0u) << c.label;
}

float px(Node* n) {
    return n->position().x;
}
float py(Node* n) {
    return n->position().y;
}
float sc(Node* n) {
    return n->scaleX();
}
float op(Node* n) {
    return n->opacity();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionValues,
    ::testing::Values(
        ValueCase{"MoveTo", [] { return MoveTo::create(1, Point(100, 0)); }, px, 25, 50, 75, 100},
        ValueCase{"MoveBy", [] { return MoveBy::create(1, Point(0, -40)); }, py, -10, -20, -30, -40},
        // Height 100, one jump: apex at half time.
        ValueCase{"JumpBy apex", [] { return JumpBy::create(1, Point(80, 0), 100, 1); }, py, 75, 100, 75, 0},
        ValueCase{"JumpTo x", [] { return JumpTo::create(1, Point(80, 10), 100, 2); }, px, 20, 40, 60, 80},
        ValueCase{"BezierBy",
                  [] {
                      // The path starts at (0, 0), so its height is 300 * t * (1 - t): 56.25 at a
                      // quarter, 75 at half, and 0 again at the end.
                      return BezierBy::create(1, BezierPath{Point(0, 100), Point(100, 100), Point(100, 0)});
                  },
                  py, 56.25f, 75, 56.25f, 0},
        ValueCase{"ScaleTo", [] { return ScaleTo::create(1, 3); }, sc, 1.5f, 2, 2.5f, 3},
        ValueCase{"ScaleBy", [] { return ScaleBy::create(1, 0.5f); }, sc, 0.875f, 0.75f, 0.625f, 0.5f},
        // Opacity is whole: rounded to the nearest.
        ValueCase{"FadeOut", [] { return FadeOut::create(1); }, op, 191.25f, 127.5f, 63.75f, 0, 0.5f},
        ValueCase{"FadeTo", [] { return FadeTo::create(1, 55); }, op, 205, 155, 105, 55, 0.5f},
        ValueCase{"BackOut overshoot", [] { return Eased::create(MoveTo::create(1, Point(100, 0)), Ease::BackOut); },
                  px, 81.741f, 108.7698f, 106.4137f, 100},
        ValueCase{"BackIn", [] { return Eased::create(MoveTo::create(1, Point(100, 0)), Ease::BackIn); }, px, -6.4137f,
                  -8.7698f, 18.259f, 100},
        ValueCase{"SineInOut", [] { return Eased::create(MoveTo::create(1, Point(100, 0)), Ease::SineInOut); }, px,
                  14.6447f, 50, 85.3553f, 100},
        ValueCase{"ElasticOut", [] { return Eased::create(ScaleTo::create(1, 2), Ease::ElasticOut); }, sc, 1.91161f,
                  2.01562f, 2.00552f, 2},
        ValueCase{"Sequence of halves",
                  [] {
                      // The two halves have different speeds, which shows where one hands over to
                      // the other: 10 at half time, then half of the next 30 gives 25 at three
                      // quarters.
                      return Sequence::create({MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(30, 0))});
                  },
                  px, 5, 10, 25, 40}),
    [](const ::testing::TestParamInfo<ValueCase>& info) {
        // Test names may hold only letters, digits and underscores, so "JumpBy apex" becomes
        // "JumpBy_apex". Labels must still differ after this replacement. The cast to unsigned
        // char is needed because isalnum is undefined for negative values.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(ActionTest, EasingCurvesHitTheStandardPoints) {
    EXPECT_FLOAT_EQ(easeValue(Ease::BackOut, 0), 0);
    EXPECT_NEAR(easeValue(Ease::BackOut, 0.5f), 1.0876975f, 1e-5);
    // BackIn is BackOut mirrored, so at half time it lies as far below 0 as BackOut lies above 1.
    EXPECT_NEAR(easeValue(Ease::BackIn, 0.5f), -0.0876975f, 1e-5);
    EXPECT_FLOAT_EQ(easeValue(Ease::SineInOut, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(easeValue(Ease::ElasticOut, 1), 1);
    EXPECT_GT(easeValue(Ease::ElasticOut, 0.15f), 1.f);  // the first overshoot
    // A curve that did not reach 1 at the end would leave an eased action short of its target or
    // past it.
    for (Ease e : {Ease::BackIn, Ease::BackOut, Ease::SineInOut, Ease::ElasticOut, Ease::QuadInOut, Ease::BounceOut})
        EXPECT_NEAR(easeValue(e, 1), 1, 1e-5);
}

TEST_F(ActionTest, OneSecondEndsOnTheSixtiethStepAndStartsAStepLate) {
    Node* n = runningNode();
    int calledAt = -1;
    // Declared outside the loop because the call captures it by reference and records the step in
    // which it runs.
    int steps = 0;
    n->runAction(Sequence::create({MoveTo::create(1, Point(7, 0)), Call::create([&] { calledAt = steps; })}));
    n->setPosition(3, 0);  // a To action reads its start when it first runs
    for (steps = 1; steps <= 61; ++steps) step();
    // Run between steps, it first runs in step 1; its 60th running step is step 60, and the
    // call behind it runs in that same step.
    EXPECT_EQ(calledAt, 60);
    EXPECT_EQ(n->position().x, 7.f);
}

// The parallel part lasts as long as its longest member, the 1 s move. The inner call therefore
// comes at step 15, but the outer one has to wait until step 30.
TEST_F(ActionTest, SequenceAndParallelTimingUnderTimeScaleTwo) {
    Node* n = runningNode();
    stage().scheduler().setTimeScale(2);
    std::vector<int> at;
    int s = 0;
    n->runAction(Sequence::create({
        Parallel::create({MoveBy::create(1, Point(100, 0)),
                          Sequence::create({Delay::create(0.5f), Call::create([&] { at.push_back(s); })})}),
        Call::create([&] { at.push_back(s); }),
    }));
    for (s = 1; s <= 40; ++s) step();
    // Scaled 2×: 0.5 s inside after 15 steps, 1 s after 30.
    EXPECT_EQ(at, (std::vector<int>{15, 30}));
    EXPECT_EQ(n->position().x, 100.f);
}

// At scale 5 a step is worth about 0.083 s, more than one 0.05 s delay, so the time left over must
// flow into the next part. If it were lost, each step would finish only one pair and ten steps
// would be needed instead of six.
TEST_F(ActionTest, TenDelayCallPairsAllRunInOrderAtScaleFive) {
    Node* n = runningNode();
    stage().scheduler().setTimeScale(5);
    std::vector<int> order;
    std::vector<Action*> parts;
    for (int i = 0; i < 10; ++i) {
        parts.push_back(Delay::create(0.05f));
        // The index is captured by value, since the loop variable is gone when the call runs; the
        // list outlives the action and can be captured by reference.
        parts.push_back(Call::create([&order, i] { order.push_back(i); }));
    }
    n->runAction(Sequence::create(parts));
    // 0.5 s scaled = 0.1 s real = 6 steps.
    step(5);
    // Five steps cover about 0.417 s, enough for eight of the ten delays.
    EXPECT_LT(order.size(), 10u);
    step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Three rounds of 0.1 s end well within the 60 steps, and the finished action is removed. The
// endless move does two rounds of 0.5 s in that time, reaching 2, and stays registered.
TEST_F(ActionTest, RepeatCarriesLeftoverAndRepeatForeverKeepsGoing) {
    Node* n = runningNode();
    int calls = 0;
    n->runAction(Repeat::create(Sequence::create({Delay::create(0.1f), Call::create([&] { ++calls; })}), 3));
    Node* m = Node::create();
    n->addChild(m);
    m->runAction(RepeatForever::create(MoveBy::create(0.5f, Point(1, 0))));
    step(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->runningActionCount(), 0u);
    EXPECT_NEAR(m->position().x, 2, 1e-4);
    EXPECT_EQ(m->runningActionCount(), 1u);
}

// Each action has to add its own change to the position instead of writing an absolute one, or the
// last to run would wipe out the others. The endless pair goes up 10 and down 10 in half a second,
// so it adds nothing at steps 30 and 60.
TEST_F(ActionTest, ConcurrentMovesOnOneNodeSum) {
    Node* n = runningNode();
    n->runAction(MoveBy::create(1, Point(100, 0)));
    n->runAction(MoveBy::create(0.5f, Point(0, 50)));
    n->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.25f, Point(0, 10)), MoveBy::create(0.25f, Point(0, -10))})));
    step(30);
    EXPECT_NEAR(n->position().y, 50, 1e-3);
    step(30);
    EXPECT_NEAR(n->position().x, 100, 1e-3);
    EXPECT_NEAR(n->position().y, 50, 1e-3);
}

TEST_F(ActionTest, StopAllFromACallEndsTheCallerAndDropsTheRest) {
    Node* n = runningNode();
    // The two calls add different amounts, so the total tells them apart: 10 means only the newly
    // started call ran, while 1 or 11 would mean the stopped sequence went on.
    int after = 0;
    n->runAction(MoveBy::create(1, Point(100, 0)));
    n->runAction(Sequence::create({Delay::create(0.1f), Call::create([n, &after] {
                                       n->stopAllActions();
                                       // Run from inside: begins with the next step.
                                       n->runAction(Call::create([&after] { after += 10; }));
                                   }),
                                   Call::create([&after] { ++after; })}));
    step(6);
    // The move was added first and still takes its sixth step before the call stops it: 6/60 of
    // 100 is 10. The same value must hold ten steps later.
    float x = n->position().x;
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_EQ(after, 0);
    // The one action left is the call started from inside; the move and the running sequence are
    // already gone.
    EXPECT_EQ(n->runningActionCount(), 1u);
    step();
    EXPECT_EQ(after, 10);
    step(10);
    EXPECT_EQ(n->position().x, x);
}

TEST_F(ActionTest, RemovingTheNodeFromItsOwnCallIsSafe) {
    Node* n = runningNode();
    // Taken while the node exists but before its child does. The child adds one and the removal
    // destroys both, which leaves one less than this base.
    int64_t base = Node::liveCount();
    bool later = false;
    n->runAction(Sequence::create({Call::create([n] { n->removeFromParent(); }), Call::create([&] { later = true; })}));
    Node* child = Node::create();
    n->addChild(child);
    // The child removes itself as well, so its action meets a parent that may already have been
    // taken away.
    child->runAction(RemoveSelf::create());
    step(3);
    EXPECT_FALSE(later);
    // n and the child it took along are gone.
    EXPECT_EQ(Node::liveCount(), base - 1);
}

TEST_F(ActionTest, ActionsPauseOffStageAndResumeOnEntry) {
    Scene* s = runScene();
    Node* n = Node::create();
    n->retain();                                    // kept across steps until it has a parent
    n->runAction(MoveBy::create(1, Point(60, 0)));  // before it is added: waits
    step(10);
    EXPECT_EQ(n->position().x, 0.f);
    s->addChild(n);
    n->release();
    step(30);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    // The extra reference keeps the node alive while it has no parent, and it is given back only
    // after the node is added again.
    n->retain();
    // Passing false keeps the actions, only paused. The ten steps off stage do not count, so 30
    // steps before and 30 after make up the full second and the move ends at 60.
    n->removeFromParent(false);
    step(10);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    s->addChild(n);
    n->release();
    step(30);
    EXPECT_NEAR(n->position().x, 60, 1e-3);
}

// Two of the three actions share tag 5. The lookup returns the one added first, and
// stopActionByTag takes away a single match, leaving two; the remaining match needs
// stopAllActionsByTag.
TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* n = runningNode();
    Action* a = n->runAction(MoveBy::create(1, Point(10, 0)));
    a->setTag(5);
    n->runAction(Delay::create(1))->setTag(5);
    n->runAction(Delay::create(1))->setTag(6);
    EXPECT_EQ(n->actionByTag(5), a);
    EXPECT_EQ(n->actionByTag(9), nullptr);
    n->stopActionByTag(5);
    EXPECT_EQ(n->runningActionCount(), 2u);
    n->stopAllActionsByTag(5);
    n->stopActionByTag(6);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(ActionTest, InstantVisibilityAndBlinkRestore) {
    Node* n = runningNode();
    n->runAction(Sequence::create({Hide::create(), Delay::create(0.1f), Show::create(), Place::create(Point(4, 5))}));
    // Hiding takes no time, so the node is already invisible here. The delay lasts six steps, and
    // by step eight both the showing and the placing must have happened.
    step(2);
    EXPECT_FALSE(n->isVisible());
    step(6);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->position(), Point(4, 5));
    Action* blink = n->runAction(Blink::create(1, 4));
    step(7);  // 7/60 s into the first of four slices: its hidden half
    EXPECT_FALSE(n->isVisible());
    // Stopped during its hidden half, the blink must give back the visibility it found, or the
    // node would stay invisible.
    n->stopAction(blink);
    EXPECT_TRUE(n->isVisible());
}

// A stand-in for a bar and a sprite (their real classes live elsewhere).
struct Bar : Node, Progressive {
    float value = 0;
    void setPercent(float p) override { value = p; }
    float percent() const override { return value; }
};
// Records each frame it is asked to show and starts from a frame of its own, so that the restore
// after an animation can be seen.
struct Picture : Node, FrameDisplay {
    std::vector<std::string> shown;
    std::string current = "idle.png";
    bool showFrame(const std::string& f) override {
        shown.push_back(f);
        current = f;
        return true;
    }
    std::string shownFrame() const override { return current; }
};

// The bar goes from 20 to 100 and stands at 60 halfway. The three frames take 0.3 s, after which
// the picture's first frame is shown again, so the fourth entry is the restore.
TEST_F(ActionTest, ProgressToAndFrameAnimationDriveTheirNodes) {
    Scene* s = runScene();
    Bar* bar = createObject<Bar>();
    bar->value = 20;
    s->addChild(bar);
    bar->runAction(ProgressTo::create(1, 100));
    Picture* pic = createObject<Picture>();
    s->addChild(pic);
    pic->runAction(FrameAnimation::create({"a.png", "b.png", "c.png"}, 0.1f, true));
    step(30);
    EXPECT_NEAR(bar->value, 60, 1e-3);
    EXPECT_EQ(pic->shown, (std::vector<std::string>{"a.png", "b.png", "c.png", "idle.png"}));
    step(30);
    EXPECT_EQ(bar->value, 100.f);
    // Not a bar: warned, nothing breaks.
    Node* plain = Node::create();
    s->addChild(plain);
    plain->runAction(ProgressTo::create(0.1f, 50));
    step(10);
    // The action runs over several steps on the wrong kind of node but must warn only once.
    EXPECT_EQ(warnings("action_target"), 1);
}

// A running action keeps its progress and its node in itself, so a second node cannot share it.
// The second runAction must warn and leave that node without actions; a clone is the way to run
// the same movement twice.
TEST_F(ActionTest, ReusingARunningActionIsRefused) {
    Node* n = runningNode();
    Node* m = Node::create();
    n->addChild(m);
    Action* a = n->runAction(MoveBy::create(1, Point(1, 0)));
    step(2);
    m->runAction(a);
    EXPECT_EQ(m->runningActionCount(), 0u);
    EXPECT_EQ(warnings("action_reused"), 1);
}

}  // namespace

namespace {

TEST_F(ActionTest, EasedCompositesAndEdgeCounts) {
    Node* n = runningNode();
    // Eased sequence: the sequence's clock follows the curve.
    n->runAction(Eased::create(
        Sequence::create({MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(0, 10))}), Ease::SineInOut));
    Node* m = Node::create();
    n->addChild(m);
    int calls = 0;
    // A repeat count of 0 must finish without making the call even once, and the empty sequence
    // next to it must finish too instead of staying registered.
    m->runAction(Repeat::create(Call::create([&] { ++calls; }), 0));
    m->runAction(Sequence::create({}));
    step(30);
    EXPECT_NEAR(n->position().x, 10, 1e-3);  // sine in-out reaches half at half time
    EXPECT_NEAR(n->position().y, 0, 1e-3);
    step(30);
    EXPECT_EQ(n->position(), Point(10, 10));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m->runningActionCount(), 0u);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(ActionTest, ClonesRunIndependently) {
    Scene* s = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    s->addChild(a);
    s->addChild(b);
    Action* move = Sequence::create({MoveBy::create(0.25f, Point(8, 0)), ScaleTo::create(0.25f, 2)});
    a->runAction(move);
    // The copy is made after the original was handed to the first node but before any step, and
    // each keeps its own progress. Both nodes must then end at (8, 0).
    b->runAction(move->clone());
    step(30);
    EXPECT_EQ(a->position(), b->position());
    EXPECT_EQ(b->position(), Point(8, 0));
    EXPECT_EQ(b->scale(), 2.f);
}

}  // namespace

namespace {

// Counts into an integer owned by the test, because the number is still needed after the node is
// destroyed. The pointer must be set before the first frame is shown.
struct CountingPicture : Node, FrameDisplay {
    int* shows = nullptr;
    bool showFrame(const std::string&) override {
        ++*shows;
        return true;
    }
    std::string shownFrame() const override { return "x.png"; }
};

TEST_F(ActionTest, ANodeDestroyedWithRunningActionsIsNotTouchedByThem) {
    Scene* s = runScene();
    int shows = 0;
    CountingPicture* p = createObject<CountingPicture>();
    p->shows = &shows;
    s->addChild(p);
    // Each frame lasts a full second, so three steps show only the first one. The restore flag is
    // on, and a restore during destruction would raise the count to 2.
    p->runAction(FrameAnimation::create({"a.png", "b.png"}, 1, true));
    p->runAction(Sequence::create({Blink::create(1, 2), Delay::create(1)}));
    step(3);
    EXPECT_EQ(shows, 1);
    p->retain();
    p->removeFromParent(false);  // off the tree, actions kept (paused)
    p->release();                // the last reference: destroyed here
    EXPECT_EQ(shows, 1);         // no restore on a dying node
    EXPECT_EQ(stage().actions().totalCount(), 0u);
    // Two more steps run after the node is gone, to bring out any action that still held on to it.
    step(2);
}

}  // namespace
