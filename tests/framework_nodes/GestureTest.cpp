// The gesture recognisers, driven by injected touches on the virtual clock.
#include <cmath>

#include "Framework/LongPressGestureRecognizer.h"
#include "Framework/PanGestureRecognizer.h"
#include "Framework/PinchGestureRecognizer.h"
#include "Framework/SwipeGestureRecognizer.h"
#include "Framework/TapGestureRecognizer.h"
#include "framework_nodes/FrameworkNodesFixture.h"
#include "scene/DrawingNode.h"

using namespace framework_nodes;
using pf::Point;
using pf::TouchPhase;

namespace {

// Places a recogniser on a full-screen area, injects finger phases at chosen points and compares
// the statuses its callback reports. In these tests 1 is the recognised or finished status and 2
// the failed one, while 3 and 4 mark the start and the changes of a pan or pinch. Time limits are
// crossed by stepping frames, 60 of them to the second, so 31 steps just pass a limit of 0.5 s. A
// test that places a second recogniser runs it in a new scene.
class GestureTest : public FrameworkTest {
protected:
    // A full-screen area over which the recogniser takes its parent's size.
    template <class R>
    R* place(R* recognizer) {
        pf::Node* area = pf::Node::create();
        area->setContentSize(pf::Size(640, 1136));
        area->addChild(recognizer);
        // The frames let the recogniser pick up the size of its parent; without it touches would
        // have no area to fall in.
        show(area, 2);
        return recognizer;
    }
    static void down(int id, Point at) { touch(TouchPhase::Began, id, at); }
    static void move(int id, Point at) { touch(TouchPhase::Moved, id, at); }
    static void up(int id, Point at) { touch(TouchPhase::Ended, id, at); }
};

// One release point and the statuses expected from it, in the order they are reported.
struct TapCase {
    const char* name;
    Point releaseAt;  // after a move there (or none when equal to the down point)
    std::vector<int> statuses;
};

// A rise of 30 points is still a tap, while 5 points sideways end it with no further report and
// 110 points away report the failure 2.
TEST_F(GestureTest, OneFingerTapAcceptsVerticalDriftButNotSidewaysOrFarMoves) {
    const Point at(300, 500);
    const TapCase cases[] = {
        {"still", at, {0, 1}},
        {"30 up", Point(300, 530), {0, 1}},
        {"5 sideways", Point(305, 500), {0}},
        {"110 away", Point(410, 500), {0, 2}},
    };
    for (const TapCase& c : cases) {
        TapGestureRecognizer* tap = place(TapGestureRecognizer::create(1, 1, 0.5f));
        std::vector<int> seen;
        int recognized = 0;
        tap->onTap = [&](TapGestureRecognizer* r) { seen.push_back(r->getStatus()); };
        tap->onTapRecognized = [&](TapGestureRecognizer*) { ++recognized; };
        down(1, at);
        // The still case sends no move at all, so it covers a finger that goes down and up without
        // drifting.
        if (c.releaseAt != at) move(1, c.releaseAt);
        up(1, c.releaseAt);
        EXPECT_EQ(seen, c.statuses) << c.name;
        // The recognised callback must fire once when the list ends in 1 and stay silent
        // otherwise.
        EXPECT_EQ(recognized, c.statuses.back() == 1 ? 1 : 0) << c.name;
        if (recognized) {
            // The location is where the finger went down: after the 30 point rise it is still
            // (300, 500), not (300, 530).
            EXPECT_EQ(tap->getGestureLocation(), at) << c.name;
        }
    }
}

TEST_F(GestureTest, TapTimeOutsSecondFingersAndDoubleTaps) {
    TapGestureRecognizer* tap = place(TapGestureRecognizer::create(1, 1, 0.5f));
    std::vector<int> seen;
    tap->onTap = [&](TapGestureRecognizer* r) { seen.push_back(r->getStatus()); };
    down(1, Point(100, 100));
    // At 60 frames a second 31 steps are about 0.517 s, just beyond the 0.5 s limit.
    steps(31);
    up(1, Point(100, 100));
    EXPECT_EQ(seen, (std::vector<int>{0, 0}));  // the time-out reset; the late release counts nothing

    seen.clear();
    down(1, Point(100, 100));
    down(2, Point(150, 100));
    // A second finger fails a recogniser that was created for one finger, at once and without any
    // lift.
    EXPECT_EQ(seen, (std::vector<int>{0, 2}));

    TapGestureRecognizer* twice = place(TapGestureRecognizer::create(1, 2, 0.5f));
    int recognized = 0;
    twice->onTapRecognized = [&](TapGestureRecognizer*) { ++recognized; };
    // A device gives the next finger the id of the one that lifted.
    tapAt(Point(200, 200), 3);
    steps(6);
    // The offset is (60, 30), about 67 points from the first tap.
    tapAt(Point(260, 230), 3);  // within 100 points and within the time
    EXPECT_EQ(recognized, 1);
    tapAt(Point(200, 200), 3);
    steps(6);
    // The offset is 150 points, so this pair does not count and the total stays at 1.
    tapAt(Point(350, 200), 3);  // too far from the first tap
    EXPECT_EQ(recognized, 1);
    // Waiting out the limit keeps the taps above from pairing with the next one.
    steps(31);
    tapAt(Point(200, 200), 3);
    steps(31);  // second tap too late
    tapAt(Point(200, 200), 3);
    EXPECT_EQ(recognized, 1);
}

TEST_F(GestureTest, PanReportsBeganChangesAndTheEnd) {
    PanGestureRecognizer* pan = place(PanGestureRecognizer::create(1));
    std::vector<int> seen;
    pan->onPan = [&](PanGestureRecognizer* r) { seen.push_back(r->getStatus()); };
    down(1, Point(100, 100));
    move(1, Point(130, 90));
    // Translation is measured from the down point: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(pan->getTranslation(), Point(30, -10));
    EXPECT_EQ(pan->getGestureLocation(), Point(130, 90));
    up(1, Point(130, 90));
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 1}));
}

TEST_F(GestureTest, PinchFactorFollowsEachMoveAndCoincidentFingersGiveOne) {
    PinchGestureRecognizer* pinch = place(PinchGestureRecognizer::create());
    std::vector<int> seen;
    pinch->onPinch = [&](PinchGestureRecognizer* r) { seen.push_back(r->getStatus()); };
    down(1, Point(200, 500));
    down(2, Point(300, 500));
    move(2, Point(320, 500));
    // The fingers start 100 points apart and end 120 apart, so the factor is 120 / 100 = 1.2.
    EXPECT_NEAR(pinch->getPinchFactor(), 1.2f, 1e-5);
    EXPECT_NEAR(pinch->getPinchAngle(), 0.f, 1e-4);
    // The translation is that of the midpoint, which goes from (250, 500) to (260, 500).
    EXPECT_EQ(pinch->getPinchTraslation(), Point(10, 0));
    up(1, Point(200, 500));
    up(2, Point(320, 500));
    // Both fingers lift, yet the end is reported once.
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 1}));

    // Two fingers on one point give a starting distance of 0, which cannot be divided by; the
    // factor stays 1 even after they part by 40 points.
    down(3, Point(250, 600));
    down(4, Point(250, 600));
    move(4, Point(290, 600));
    EXPECT_EQ(pinch->getPinchFactor(), 1.f);
    EXPECT_FALSE(std::isnan(pinch->getPinchFactor()));
}

// A swipe has to cover its distance in a single move: three moves of 10 points reach the same
// place as one of 30 but are not recognised. The move must also keep close to one axis, so (30, 5)
// passes and (30, 30) does not.
TEST_F(GestureTest, SwipeIsOneLongMoveAlongAnAxis) {
    struct Case {
        const char* name;
        std::vector<Point> moves;
        int status;
        int direction;
    };
    const Point from(300, 500);
    const Case cases[] = {
        {"right", {Point(330, 505)}, 1, 4},
        {"left", {Point(270, 495)}, 1, 3},
        {"up", {Point(305, 530)}, 1, 1},
        {"down", {Point(295, 470)}, 1, 2},
        {"three short moves", {Point(310, 500), Point(320, 500), Point(330, 500)}, 0, 0},
        {"diagonal", {Point(330, 530)}, 0, 0},
    };
    for (const Case& c : cases) {
        SwipeGestureRecognizer* swipe = place(SwipeGestureRecognizer::create());
        int reports = 0;
        swipe->onSwipe = [&](SwipeGestureRecognizer*) { ++reports; };
        down(1, from);
        for (const Point& p : c.moves) move(1, p);
        EXPECT_EQ(swipe->getStatus(), c.status) << c.name;
        EXPECT_EQ(swipe->getDirection(), c.direction) << c.name;
        EXPECT_EQ(reports, c.status == 1 ? 1 : 0) << c.name;
        // These frames outlast the recogniser's time limit, so a gesture that is still undecided
        // at status 0 turns into a failure.
        steps(19);
        if (c.status == 0) {
            EXPECT_EQ(swipe->getStatus(), 2) << c.name << " after the time-out";
        }
        // Lifting the finger closes the touch before the next case uses id 1 again.
        up(1, c.moves.back());
    }
}

TEST_F(GestureTest, LongPressHoldsStillForItsDuration) {
    LongPressGestureRecognizer* press = place(LongPressGestureRecognizer::create(0.5f, 1));
    std::vector<int> seen;
    press->onLongPress = [&](LongPressGestureRecognizer* r) { seen.push_back(r->getStatus()); };
    down(1, Point(100, 100));
    steps(31);
    EXPECT_EQ(press->getGestureLocation(), Point(100, 100));
    up(1, Point(100, 100));
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));

    seen.clear();
    down(2, Point(100, 100));
    // The drift fails the press, so holding on for another 31 frames must not produce a 1.
    move(2, Point(100, 150));  // 50 points away
    steps(31);
    up(2, Point(100, 150));
    EXPECT_EQ(seen, (std::vector<int>{2}));  // the early release reports the failure only
    EXPECT_EQ(press->getStatus(), 2);
}

TEST_F(GestureTest, AreaFollowsTheParentAndDebugColoursWrap) {
    TapGestureRecognizer* tap = TapGestureRecognizer::create(1, 1, 0.5f);
    place(tap);
    EXPECT_EQ(tap->contentSize(), pf::Size(640, 1136));
    // An explicit size switches off following the parent, so the two frames after it must not
    // bring back 640 by 1136.
    tap->setContentSize(pf::Size(100, 100));
    steps(2);
    EXPECT_EQ(tap->contentSize(), pf::Size(100, 100));
    EXPECT_FALSE(tap->isFillParentEnabled());

    for (int id : {0, 3, 9}) EXPECT_EQ(GestureRecognizer::touchColor(id), GestureRecognizer::touchColors[id]);
    EXPECT_EQ(GestureRecognizer::touchColor(13), GestureRecognizer::touchColors[3]);
    // Ids wrap over ten colours in both directions: 13 becomes 3 and -1 becomes 9, so a negative
    // id never indexes outside the table.
    EXPECT_EQ(GestureRecognizer::touchColor(-1), GestureRecognizer::touchColors[9]);
    tap->setDebugMode(true, GestureRecognizer::kDebugArea | GestureRecognizer::kDebugTouches);
    ASSERT_TRUE(tap->isDebugModeEnabled());
    down(12, Point(50, 50));
    EXPECT_FALSE(tap->getDebugNode()->shapes().empty());
    tap->setDebugMode(false, 0);
    EXPECT_FALSE(tap->isDebugModeEnabled());

    // Moved to another parent after a cleanup, a following recogniser takes the new size.
    PanGestureRecognizer* pan = place(PanGestureRecognizer::create(1));
    pf::Node* parent = pan->parent();
    pf::Node* other = pf::Node::create();
    other->setContentSize(pf::Size(300, 200));
    parent->parent()->addChild(other);
    // Removal drops the parent's reference, so this one keeps the recogniser alive until the new
    // parent holds it.
    pan->retain();
    pan->removeFromParent(true);
    other->addChild(pan);
    pan->release();
    steps(2);
    EXPECT_EQ(pan->contentSize(), pf::Size(300, 200));
}

}  // namespace
