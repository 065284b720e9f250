// The game's scene-change and screen helpers on the stage.
#include "Core/ExtensionDirector.h"
#include "Core/UtilScreen.h"
#include "Core/UtilTransition.h"
#include "EngineFixture.h"
#include "app/View.h"

using namespace pf;
using enginetest::EngineTest;
using enginetest::Log;
using enginetest::LoggingScene;

namespace {

class UtilTransitionTest : public EngineTest {
protected:
    Log log;
};

TEST_F(UtilTransitionTest, FadeReplacesPushFadeStacksAndPopFadeReturns) {
    LoggingScene* a = LoggingScene::create("A", &log);
    stage().run(a);
    step();
    LoggingScene* b = LoggingScene::create("B", &log);
    UtilTransition::pushFade(b, 0.5f);
    step();
    // While the fade runs, the running scene is the transition and not b.
    auto* fade = dynamic_cast<FadeTransition*>(stage().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->fadeColor(), Rgb::Black);
    EXPECT_EQ(fade->duration(), 0.5f);
    step(30);
    // The fade has run its 30 steps, and the stack holds b itself with no wrapper left around it.
    EXPECT_EQ(stage().sceneStack(), (std::vector<Scene*>{a, b}));

    log.clear();
    UtilTransition::popFade(0.25f);
    // 0.25 s is 15 steps, plus the one that applies the change.
    step(16);
    EXPECT_EQ(stage().sceneStack(), (std::vector<Scene*>{a}));
    EXPECT_EQ(log, (Log{"B.out_start", "A.enter", "B.exit", "B.cleanup", "A.in_done"}));

    LoggingScene* c = LoggingScene::create("C", &log);
    UtilTransition::fade(c, 0.25f);
    step(16);
    EXPECT_EQ(stage().sceneStack(), (std::vector<Scene*>{c}));
}

TEST_F(UtilTransitionTest, PopFadeOnTheLastSceneEndsAndANullSceneIsRefused) {
    stage().run(LoggingScene::create("A", &log));
    step();
    EXPECT_EQ(UtilTransition::getFade(nullptr, 1), nullptr);
    UtilTransition::fade(nullptr, 1);
    // Both calls refuse the null scene with a warning each, and the second asks for no change.
    EXPECT_EQ(warnings("transition_null_scene"), 2);
    // With one scene on the stack there is nothing to fade to, so a single step ends the stage
    // although a whole second was asked for.
    ExtensionDirector::popSceneWithFade(1, Rgb::White);
    step();
    EXPECT_TRUE(stage().hasEnded());
    EXPECT_EQ(log.back(), "A.cleanup");
}

TEST_F(UtilTransitionTest, ShortFramesCountAsThreeAndAHalfInch) {
    EXPECT_FALSE(UtilScreen::is3_5Display());  // no view yet
    struct FrameCase {
        float height;
        bool shortScreen;
    };
    // The limit lies between 1135 and 1136: a frame 640 wide counts as short only if it is lower
    // than the design height of 1136.
    for (const FrameCase& c :
         {FrameCase{960, true}, FrameCase{1135, true}, FrameCase{1136, false}, FrameCase{1920, false}}) {
        View* v = View::create("Ardelane");
        v->setFrameSize(Size(640, c.height));
        v->setDesignSize(640, 1136, Fit::ShowAll);
        stage().setView(v);
        EXPECT_EQ(UtilScreen::is3_5Display(), c.shortScreen) << c.height;
    }
    stage().setView(nullptr);
}

}  // namespace
