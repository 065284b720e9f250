// Touch dispatch: claims, swallowing, order, priorities, pausing and removal.
#include "EngineFixture.h"

using namespace pf;
using enginetest::EngineTest;

namespace {

using Log = std::vector<std::string>;

class TouchTest : public EngineTest {
protected:
    // The scene already runs when a test begins, so listeners bound to its nodes can hear touches
    // at once.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    // A listener on `node` that logs "<label>.<phase>" and claims when `claim`.
    TouchListener* listen(Node* node, const std::string& label, bool claim, bool swallow) {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The label is copied into each handler, because the handlers are called long after
        // listen() has returned. They write to the fixture's log through this.
        l->onBegin = [this, label, claim](Touch* t) {
            log.push_back(label + ".began" + std::to_string(t->id()));
            return claim;
        };
        l->onMove = [this, label](Touch* t) { log.push_back(label + ".moved" + std::to_string(t->id())); };
        l->onEnd = [this, label](Touch* t) { log.push_back(label + ".ended" + std::to_string(t->id())); };
        l->onCancel = [this, label](Touch* t) { log.push_back(label + ".cancelled" + std::to_string(t->id())); };
        stage().events().addListener(l, node);
        return l;
    }
    Node* child(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // One whole touch: a listener that claims it logs three entries, one that declines it logs
    // only the began.
    void tap(int id = 1) {
        Events& e = stage().events();
        e.dispatchTouch(TouchPhase::Began, id, Point(10, 10));
        e.dispatchTouch(TouchPhase::Moved, id, Point(12, 10));
        e.dispatchTouch(TouchPhase::Ended, id, Point(12, 10));
    }

    Scene* scene = nullptr;
    Log log;
};

// The nodes are given listeners in another order than they are drawn, so the z order has to
// decide. All three would claim the touch, but the front one swallows it and neither of the others
// hears even the began.
TEST_F(TouchTest, FrontMostFirstAndSwallowingStopsTheRest) {
    Node* back = child(scene, 0);
    Node* front = child(scene, 5);
    Node* middle = child(scene, 0);  // later arrival, same z as back: drawn after it
    listen(back, "back", true, false);
    listen(middle, "middle", true, false);
    listen(front, "front", true, true);
    tap();
    EXPECT_EQ(log, (Log{"front.began1", "front.moved1", "front.ended1"}));
}

TEST_F(TouchTest, NonSwallowingClaimersAllGetEveryPhaseInBeganOrder) {
    Node* a = child(scene, 1);
    Node* b = child(scene, 2);
    Node* c = child(scene, 3);
    listen(a, "a", true, false);
    listen(b, "b", false, false);  // declines
    listen(c, "c", true, false);
    tap();
    // The began goes from the highest z to the lowest and b hears it too, but having declined it
    // gets nothing more. The two that claimed keep their order, c before a, in each later phase.
    EXPECT_EQ(log, (Log{"c.began1", "b.began1", "a.began1", "c.moved1", "a.moved1", "c.ended1", "a.ended1"}));
}

TEST_F(TouchTest, ASwallowFlagSetInsideAHandlerCountsForThatEvent) {
    Node* back = child(scene, 0);
    Node* front = child(scene, 1);
    listen(back, "back", true, false);
    // Does not swallow at first, so the listener behind gets and claims the began as well.
    TouchListener* pinch = listen(front, "pinch", true, false);
    pinch->onMove = [this, pinch](Touch*) {
        log.push_back("pinch.moved");
        pinch->setSwallowTouches(true);  // the second finger arrived
    };
    Events& e = stage().events();
    e.dispatchTouch(TouchPhase::Began, 1, Point());
    // The flag is set while this very move is being handled, and it already keeps the move from
    // the listener behind, not just the next one.
    e.dispatchTouch(TouchPhase::Moved, 1, Point(1, 0));
    e.dispatchTouch(TouchPhase::Moved, 1, Point(2, 0));
    // Once it swallows, the listener behind gets no moves at all.
    EXPECT_EQ(log, (Log{"pinch.began1", "back.began1", "pinch.moved", "pinch.moved"}));
}

// Touches go against the drawing order: the button is drawn over its panel and the panel over the
// dim node at z -1. The listeners are added from back to front, and of the two on the button the
// later one is asked first.
TEST_F(TouchTest, ChildrenBeforeParentsAndNewestFirstOnOneNode) {
    Node* panel = child(scene, 0);
    Node* button = child(panel, 0);
    Node* dim = child(scene, -1);
    listen(dim, "dim", true, false);
    listen(panel, "panel", false, false);
    listen(button, "button", false, false);
    listen(button, "button2", false, false);
    stage().events().dispatchTouch(TouchPhase::Began, 1, Point());
    EXPECT_EQ(log, (Log{"button2.began1", "button.began1", "panel.began1", "dim.began1"}));
}

// Lower numbers come first: negative priorities run before the listeners bound to nodes, positive
// ones after them. All of them decline, so the touch passes down the whole line.
TEST_F(TouchTest, FixedPrioritiesSurroundTheSceneGraph) {
    Events& e = stage().events();
    auto fixed = [&](const std::string& label, int prio) {
        TouchListener* l = TouchListener::create();
        // The label is copied, since the parameter it comes from is gone by the time the touch
        // arrives.
        l->onBegin = [this, label](Touch*) {
            log.push_back(label);
            return false;
        };
        e.addListener(l, prio);
    };
    fixed("late", 10);
    fixed("early", -10);
    fixed("earliest", -20);
    listen(child(scene), "node", false, false);
    e.dispatchTouch(TouchPhase::Began, 1, Point());
    EXPECT_EQ(log, (Log{"earliest", "early", "node.began1", "late"}));
}

TEST_F(TouchTest, ListenersPauseUnderAPushAndGoWithTheirNode) {
    Node* n = child(scene);
    listen(n, "n", true, false);
    stage().pushScene(Scene::create());
    step();
    // The node's scene is covered by the pushed one, so its listener hears none of the three
    // phases.
    tap();
    EXPECT_TRUE(log.empty());
    stage().popScene();
    step();
    tap();
    // The same listener works again once its scene is back, without being added anew: began, moved
    // and ended.
    EXPECT_EQ(log.size(), 3u);
    n->removeFromParent();
    step();  // the pool lets it go
    EXPECT_EQ(stage().events().touchListenerCount(), 0u);
}

TEST_F(TouchTest, AHandlerRemovingALaterListenersNodeStopsItsDelivery) {
    Node* back = child(scene, 0);
    Node* front = child(scene, 1);
    listen(back, "back", true, false);
    TouchListener* l = listen(front, "front", true, false);
    // Front is asked first and takes the back node off the stage while the began is still on its
    // way there. The back listener must then hear neither that began nor the later phases.
    l->onBegin = [this, back](Touch*) {
        log.push_back("front.began");
        back->removeFromParent();
        return true;
    };
    tap();
    EXPECT_EQ(log, (Log{"front.began", "front.moved1", "front.ended1"}));
}

// Seven events go in and five are logged: the repeated began of touch 2 and the move of touch 1
// after its end are dropped. Ending touch 1 leaves touch 2 down.
TEST_F(TouchTest, SeveralTouchIdsAreTrackedApart) {
    Node* n = child(scene);
    listen(n, "n", true, false);
    Events& e = stage().events();
    e.dispatchTouch(TouchPhase::Began, 1, Point());
    e.dispatchTouch(TouchPhase::Began, 2, Point());
    e.dispatchTouch(TouchPhase::Began, 2, Point());  // already down: ignored
    e.dispatchTouch(TouchPhase::Moved, 2, Point(3, 4));
    e.dispatchTouch(TouchPhase::Ended, 1, Point());
    e.dispatchTouch(TouchPhase::Moved, 1, Point());  // not down any more
    e.dispatchTouch(TouchPhase::Cancelled, 2, Point());
    EXPECT_EQ(log, (Log{"n.began1", "n.began2", "n.moved2", "n.ended1", "n.cancelled2"}));
}

TEST_F(TouchTest, TouchCarriesStartPreviousAndLocation) {
    Node* n = child(scene);
    Point start, prev, loc;
    TouchListener* l = listen(n, "n", true, false);
    // Each move overwrites the three values, so the checks see the second move. Its previous point
    // is (2, 2), where the first move ended, and not the start at (1, 1).
    l->onMove = [&](Touch* t) {
        start = t->start();
        prev = t->previous();
        loc = t->location();
    };
    Events& e = stage().events();
    e.dispatchTouch(TouchPhase::Began, 1, Point(1, 1));
    e.dispatchTouch(TouchPhase::Moved, 1, Point(2, 2));
    e.dispatchTouch(TouchPhase::Moved, 1, Point(5, 3));
    EXPECT_EQ(start, Point(1, 1));
    EXPECT_EQ(prev, Point(2, 2));
    EXPECT_EQ(loc, Point(5, 3));
}

TEST_F(TouchTest, QueuedTouchesArriveInTheNextStep) {
    listen(child(scene), "n", true, false);
    // Unlike dispatchTouch, which delivers within the call, this only stores the touch; the log
    // stays empty until the step.
    stage().queueTouch(TouchPhase::Began, 3, Point());
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (Log{"n.began3"}));
}

class CustomEventTest : public EngineTest {};

TEST_F(CustomEventTest, NodeBoundListenersPauseOffStageAndDieWithTheNode) {
    Scene* s = runScene();
    Node* n = Node::create();
    // A reference of the test's own keeps the node alive while it is off the stage and can be
    // added again.
    n->retain();
    s->addChild(n);
    int heard = 0, global = 0;
    Events& e = stage().events();
    // Bound to the node: it hears the first dispatch and the third, misses the second while the
    // node is off the stage, and is gone by the fourth, which makes 2. The listener without a node
    // hears all four.
    e.on(
        "PlayerDataChanged", [&] { ++heard; }, n);
    e.on("PlayerDataChanged", [&] { ++global; });
    e.dispatch("PlayerDataChanged");
    n->removeFromParent(false);
    e.dispatch("PlayerDataChanged");
    s->addChild(n);
    e.dispatch("PlayerDataChanged");
    n->removeFromParent();
    n->release();
    // Lets go of what the pool still holds, so that the node is gone before the last dispatch.
    ReleasePool::drain();
    e.dispatch("PlayerDataChanged");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(global, 4);
    // No node takes the second listener along, and it refers to a local variable, so it has to be
    // removed before the test returns.
    e.off("PlayerDataChanged");
}

}  // namespace
