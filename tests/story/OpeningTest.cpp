// The openings: the scripted pages and animations, taps, the hand-over to the second opening
// and where the end leads.
#include <string>

#include "Manager/TutorialManager.h"
#include "Story/Opening0Scene.h"
#include "Story/Opening1Scene.h"
#include "Story/StoryScene.h"
#include "StoryFixture.h"
#include "scene/Label.h"
#include "scene/Scene.h"

namespace story {
namespace {

class OpeningTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // Route 1 is where the openings start. Finishing them on a first run moves it to 2, while
        // a visit from the story list leaves it alone.
        TutorialManager::getInstance()->setCurrentRoute(1);
    }
    // The replaced scene becomes current in the next step, so the step must come before the screen
    // is looked up.
    template <class T>
    T* open(BaseOpeningScene::kFrom from) {
        stage().replaceScene(T::createScene(from));
        step();
        return screen<T>();
    }
    static int route() { return TutorialManager::getInstance()->currentRoute(); }
    // Steps until the opening waits for a tap (at most 5 s); false when it does not.
    static bool untilWaiting(BaseOpeningScene* o) {
        // 300 steps of 1/60 s make the 5 s. The state is tested before stepping, so an opening
        // that already waits in state 3 costs no time.
        for (int i = 0; i < 300; ++i) {
            if (o->getState() == 3) return true;
            step();
        }
        return false;
    }
    // Compares the whole text, so "FadeTransition Scene Opening1Scene" does not count as "Scene
    // Opening1Scene". That is how a change without a transition is told apart.
    static int exactly(const std::string& channel, const std::string& text) {
        int n = 0;
        for (const pf::TraceRecord& r : pf::Trace::instance().channel(channel)) n += r.text == text;
        return n;
    }
};

TEST_F(OpeningTest, TheFirstOpeningPlaysItsScriptAndHandsOverToTheSecond) {
    Opening0Scene* o = open<Opening0Scene>(BaseOpeningScene::kFromFirstRun);
    ASSERT_NE(o, nullptr);
    seconds(1.2);  // "fadein" runs: taps are swallowed
    tap();
    EXPECT_EQ(effects("click.mp3"), 0);
    EXPECT_EQ(o->getIndex(), -1);
    // The index is -1 until the first page starts. It is still -1 after 1.2 s and 0 after 1.6 s,
    // so "fadein" ends between the two.
    seconds(0.4);
    EXPECT_EQ(o->getIndex(), 0);
    EXPECT_EQ(o->getState(), 2);
    tap();  // typing: five times faster until the page's end
    EXPECT_EQ(timeScale(), 5.f);
    ASSERT_TRUE(untilWaiting(o));
    // The speed-up must end with the page, or the timed waits after it would cover five times as
    // much of the script.
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_TRUE(o->childByName("icon_next")->isVisible());

    tap();  // page 1, then "show_god"
    ASSERT_TRUE(untilWaiting(o));
    EXPECT_EQ(o->getIndex(), 1);
    tap();  // page 2, then "flash", then page 3 by itself
    // State 1 is a running animation. The loop taps during it and compares click counts, then goes
    // on until page 3 has come without an accepted tap.
    for (int i = 0; i < 300 && o->getIndex() < 3; ++i) {
        step();
        if (o->getState() == 1) {
            const int clicks = effects("click.mp3");
            tap();
            EXPECT_EQ(effects("click.mp3"), clicks);  // swallowed during the animation
        }
    }
    EXPECT_EQ(o->getIndex(), 3);
    EXPECT_EQ(o->getTextLabel()->textColor(), pf::Rgba(0x11, 0x11, 0x11, 255));
    ASSERT_TRUE(untilWaiting(o));
    pf::Trace::instance().clear();
    tap();  // after the last line: the second opening, without a transition
    step();
    EXPECT_EQ(exactly("scene.replace", "Scene Opening1Scene"), 1);
    ASSERT_NE(screen<Opening1Scene>(), nullptr);
    EXPECT_EQ(screen<Opening1Scene>()->getFrom(), BaseOpeningScene::kFromFirstRun);
    // The hand-over leaves the route alone; it is the end of the openings that steps it.
    EXPECT_EQ(route(), 1);
}

TEST_F(OpeningTest, TheSecondOpeningFadesOutStepsTheRouteAndFadesToTheFirstStory) {
    Opening1Scene* o = open<Opening1Scene>(BaseOpeningScene::kFromFirstRun);
    int pages = 0;
    // The page bound is tested first, so after the tenth tap untilWaiting is not called again.
    // Another call would step for up to 5 s and run past the fade-out checked below.
    while (pages < 10 && untilWaiting(o)) {
        tap();
        ++pages;
    }
    EXPECT_EQ(pages, 10);
    EXPECT_TRUE(o->isFinished());
    EXPECT_FALSE(o->getTextLabel()->isVisible());
    EXPECT_EQ(route(), 1);  // "fadeout" runs 0.5 s
    seconds(0.45);
    EXPECT_EQ(route(), 1);
    // Up to 12 steps, 0.2 s, carry the time from 0.45 s to 0.65 s, across the end of the 0.5 s
    // fade-out.
    for (int i = 0; i < 12 && route() == 1; ++i) step();
    EXPECT_EQ(route(), 2);
    EXPECT_EQ(traced("story.open", "2 kFromOpening"), 1);
    step();
    EXPECT_EQ(traced("scene.replace", "FadeTransition Scene StoryScene"), 1);
    // Checks both sides of the 1.0 s: still fading after 0.9 s, done after 1.05 s.
    seconds(0.9);
    EXPECT_TRUE(stage().isFading());  // the fade takes 1.0 s
    seconds(0.15);
    EXPECT_FALSE(stage().isFading());
    EXPECT_NE(screen<StoryScene>(), nullptr);
}

TEST_F(OpeningTest, TheSkipEndsOnceFromEitherOpeningAndTheListGetsItsPop) {
    struct Case {
        bool first;
        BaseOpeningScene::kFrom from;
        int route;
        const char* change;
    };
    // A first run ends with the route at 2 and a replaced scene; a visit from the list keeps route
    // 1 and pops.
    const Case cases[] = {
        {true, BaseOpeningScene::kFromFirstRun, 2, "replace"},
        {false, BaseOpeningScene::kFromFirstRun, 2, "replace"},
        {true, BaseOpeningScene::kFromStoryList, 1, "pop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first ? "first" : "second");
        TutorialManager::getInstance()->setCurrentRoute(1);
        // A plain scene lies below the opening so that the "pop" row has something to return to.
        stage().replaceScene(pf::Scene::create());
        step();
        stage().pushScene(c.first ? Opening0Scene::createScene(c.from) : Opening1Scene::createScene(c.from));
        step();
        auto* o = dynamic_cast<BaseOpeningScene*>(screenRoot());
        ASSERT_NE(o, nullptr);
        seconds(1.7);  // page 0 types
        pf::Trace::instance().clear();
        o->onClickClose();
        EXPECT_EQ(timeScale(), 1.f);
        seconds(0.5);  // the page would have finished
        // The opening has already ended. Neither this tap nor the second close may end it again,
        // so the change below is counted once.
        tap();
        o->onClickClose();
        step();
        EXPECT_EQ(route(), c.route);
        EXPECT_EQ(traced("scene." + std::string(c.change), ""), 1);
        // Skipping the first opening skips the second too, instead of handing over to it.
        EXPECT_EQ(traced("scene.replace", "Opening1Scene") + traced("scene.push", "Opening1Scene"), 0);
        // Lets a transition finish before the next row replaces the scene.
        seconds(1.5);
    }
}

TEST_F(OpeningTest, FromTheListTheFirstFlowsIntoTheSecondAndTheSecondPopsBack) {
    stage().replaceScene(pf::Scene::create());
    step();
    stage().pushScene(Opening0Scene::createScene(BaseOpeningScene::kFromStoryList));
    step();
    auto* first = screen<Opening0Scene>();
    // Four taps, for pages 0 to 3. The count is tested before untilWaiting, so the first opening
    // is not touched after the tap that hands over.
    for (int i = 0; i < 4 && untilWaiting(first); ++i) tap();
    step(2);
    auto* second = screen<Opening1Scene>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getFrom(), BaseOpeningScene::kFromStoryList);
    pf::Trace::instance().clear();
    second->onClickClose();
    seconds(0.6);
    EXPECT_EQ(traced("scene.pop", ""), 1);
    // The second opening replaced the first instead of being pushed on it, so one pop is enough to
    // be back at the list.
    EXPECT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_EQ(route(), 1);
}

TEST_F(OpeningTest, WhenTheSecondOpeningCannotBeMadeTheFirstEndsTheOpenings) {
    // The damaged file makes creating the second opening fail. The first must then finish on its
    // own, with the same route and scene change as a normal end.
    writeResource("scenes/Opening1Scene.csb", "{ damaged");
    struct Case {
        BaseOpeningScene::kFrom from;
        int route;
        const char* change;
    };
    for (const Case& c : {Case{BaseOpeningScene::kFromFirstRun, 2, "scene.replace"},
                          Case{BaseOpeningScene::kFromStoryList, 1, "scene.pop"}}) {
        SCOPED_TRACE(c.change);
        TutorialManager::getInstance()->setCurrentRoute(1);
        stage().replaceScene(pf::Scene::create());
        step();
        stage().pushScene(Opening0Scene::createScene(c.from));
        step();
        auto* first = screen<Opening0Scene>();
        ASSERT_NE(first, nullptr);
        pf::Trace::instance().clear();
        // Page by page past the last line.
        for (int i = 0; i < 20 && first->getState() != 4 && untilWaiting(first); ++i) tap();
        // State 4 is the ended opening. The loop tests for it before untilWaiting, which would
        // otherwise step on in search of a wait that does not come.
        EXPECT_EQ(first->getState(), 4);
        step();
        EXPECT_EQ(route(), c.route);
        EXPECT_EQ(traced(c.change, ""), 1);
        seconds(1.5);
    }
}

TEST_F(OpeningTest, AnAnimationTheTimelineLacksCountsAsEndedAtOnce) {
    // A minimal scene whose timeline has "fadein" and "flash", 30 frames or 0.5 s long, but no
    // "show_god".
    writeResource("scenes/Opening0Scene.csb",
                  R"({"fps": 60, "root": {"class": "Layer", "customClass": "Opening0Scene", "name": "o",
                      "children": [{"class": "Node", "name": "container"}, {"class": "Node", "name": "icon_next"}]},
                      "timeline": {"duration": 30, "animations": [{"name": "fadein", "start": 0, "end": 30},
                                                                  {"name": "flash", "start": 0, "end": 30}]}})");
    Opening0Scene* o = open<Opening0Scene>(BaseOpeningScene::kFromFirstRun);
    ASSERT_TRUE(untilWaiting(o));
    tap();  // page 1, then the missing "show_god"
    ASSERT_TRUE(untilWaiting(o));
    // The missing animation leaves a warning and the script moves on. If it waited for the
    // animation's end, the opening would never ask for the next tap.
    EXPECT_EQ(o->getIndex(), 1);
    EXPECT_EQ(traced("warn.timeline_animation", "show_god"), 1);
    EXPECT_TRUE(o->childByName("icon_next")->isVisible());
}

}  // namespace
}  // namespace story
