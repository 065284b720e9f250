// Callbacks bound to a node: dropped once the node is gone or off the stage, run once
// otherwise; next-step work rides on the node's own timers.
#include "EngineFixture.h"
#include "scene/NodeBound.h"

using namespace pf;
using enginetest::EngineTest;

namespace {

class NodeBoundTest : public EngineTest {};

enum class Fate { StaysOnStage, Destroyed, RemovedButHeld, NeverAdded };

struct FateCase {
    const char* name;
    Fate fate;
    int expectedCalls;
};

TEST_F(NodeBoundTest, RunsOnlyWhileTheNodeExistsAndIsOnStage) {
    const FateCase cases[] = {
        {"on stage", Fate::StaysOnStage, 1},
        {"destroyed", Fate::Destroyed, 0},
        {"removed but still held", Fate::RemovedButHeld, 0},
        {"never added", Fate::NeverAdded, 0},
    };
    // SetUp runs once for the whole table, so each round puts a new scene on the same stage.
    for (const FateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = runScene();
        // Empty except in the held case, where it keeps the node alive through the drain: there
        // the zero must come from being off the stage, not from being destroyed.
        Ref<Node> holder;
        Node* node = Node::create();
        if (c.fate != Fate::NeverAdded) scene->addChild(node);
        if (c.fate == Fate::RemovedButHeld) holder = node;
        int calls = 0;
        // Adds the argument instead of counting, so with answer(1) the sum also shows that the
        // argument is passed through.
        std::function<void(int)> answer = whileOnStage(node, [&calls](int code) { calls += code; });
        if (c.fate == Fate::Destroyed || c.fate == Fate::RemovedButHeld) node->removeFromParent();
        // create() leaves a reference in the pool. Without this drain a removed node would still
        // be alive, and "destroyed" would test the same thing as "removed but still held".
        ReleasePool::drain();
        answer(1);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(NodeBoundTest, ANullNodeDropsTheCall) {
    int calls = 0;
    std::function<void()> answer = whileOnStage(nullptr, [&calls] { ++calls; });
    answer();
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeBoundTest, TheCallbackMayRemoveItsOwnNode) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    ReleasePool::drain();  // the scene holds the only reference now
    // Taken after the drain, so the removal inside close() is the one thing that can change the
    // count.
    const int64_t before = Node::liveCount();
    bool ran = false;
    std::function<void()> close = whileOnStage(node, [node, &ran] {
        node->removeFromParent();
        ran = node->refCount() > 0;  // still retained by the guard here
    });
    close();
    EXPECT_TRUE(ran);
    // The count drops as soon as close() returns, with no drain or step: the guard's reference
    // lasts for the call and no longer.
    EXPECT_EQ(Node::liveCount(), before - 1);
    close();  // the node is gone now: nothing happens
}

TEST_F(NodeBoundTest, NextStepRunsAtTheNextStepOnlyAndDiesWithTheNode) {
    Scene* scene = runScene();
    Node* kept = Node::create();
    Node* dropped = Node::create();
    scene->addChild(kept);
    scene->addChild(dropped);
    std::vector<std::string> log;
    // Two pieces of work on one node must both run, in the order given. They may not share a timer
    // key, since scheduling a key again replaces the earlier timer.
    atNextStep(kept, [&log] { log.push_back("first"); });
    atNextStep(kept, [&log] { log.push_back("second"); });
    atNextStep(dropped, [&log] { log.push_back("dropped"); });
    EXPECT_TRUE(log.empty());
    // Nothing has been drained since the node was created, so the pool still holds it here; the
    // removal itself has to stop the work.
    dropped->removeFromParent();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Three more steps show that the work does not repeat.
    step(3);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
