// Stage: a replace that drops every covered scene, so rounds through pushed screens stay flat.
#include "EngineFixture.h"

using namespace pf;
using enginetest::EngineTest;
using enginetest::Log;
using enginetest::LoggingScene;

namespace {

class StageDropBelowTest : public EngineTest {
protected:
    // A member of the fixture, so it still exists when TearDown resets the stage and the scenes
    // log their last hooks.
    Log log;
    // A scene with some nodes, as a screen would have.
    Scene* screen(const std::string& name) {
        LoggingScene* s = LoggingScene::create(name, &log);
        // With five children each, a scene that is not let go raises the live count by at least
        // six.
        for (int i = 0; i < 5; ++i) s->addChild(Node::create());
        return s;
    }
};

TEST_F(StageDropBelowTest, RoundsThroughAPushedScreenLeaveOneSceneAndNoGrowth) {
    stage().run(screen("garden"));
    step();
    int64_t afterFirst = 0;
    for (int round = 0; round < 3; ++round) {
        stage().pushScene(FadeTransition::create(0.5f, screen("select")));
        // The fade takes 30 steps; the other ten leave time for the switch and for the transition
        // scene to go.
        step(40);
        ASSERT_EQ(stage().sceneStack().size(), 2u);
        // Garden lies covered under select at this point, so both have to go for the stack to
        // shrink from two to one.
        stage().replaceSceneDroppingBelow(FadeTransition::create(0.5f, screen("battle")));
        step(40);
        EXPECT_EQ(stage().sceneStack().size(), 1u);
        stage().replaceScene(FadeTransition::create(0.5f, screen("garden")));
        step(40);
        ASSERT_EQ(stage().sceneStack().size(), 1u);
        // The baseline is taken after a full round, not at the start, so both counts are measured
        // in the same state: garden alone, reached through a fade.
        if (round == 0) afterFirst = Node::liveCount();
    }
    EXPECT_EQ(Node::liveCount(), afterFirst);
}

TEST_F(StageDropBelowTest, TheCoveredSceneIsCleanedUpAndTheRunningOneLeavesAsOnAReplace) {
    stage().run(LoggingScene::create("A", &log));
    step();
    stage().pushScene(LoggingScene::create("B", &log));
    step();
    // Drops the entries from A and B entering, so the log holds only what the replace causes.
    log.clear();
    stage().replaceSceneDroppingBelow(LoggingScene::create("C", &log));
    step();
    // A already left the stage when B was pushed, so it gets cleanup and no second exit, and gets
    // it before B starts to leave.
    EXPECT_EQ(log, (Log{"A.cleanup", "B.out_start", "B.exit", "B.cleanup", "C.enter", "C.in_done"}));
    ASSERT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_EQ(stage().runningScene()->className(), "LoggingScene");
    // The call leaves a single trace entry, although two scenes go.
    EXPECT_EQ(pf::Trace::instance().channel("scene.replace_all").size(), 1u);
}

}  // namespace
