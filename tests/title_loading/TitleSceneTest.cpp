// The title screen: its intro under taps, the prompt at "End", the one way out to loading.
#include "Manager/PlaySceneDataManager.h"
#include "Manager/TutorialManager.h"
#include "testing/Hooks.h"
#include "title_loading/TitleLoadingFixture.h"

namespace title_loading {
namespace {

class TitleSceneTest : public GameFixture {
protected:
    // Gives the position of the first match in the trace, so two results can be compared for
    // order. A missing record gives -1, which sorts before everything, so callers check the
    // earlier event for >= 0 first.
    static long indexOf(const std::string& channel, const std::string& text) {
        const auto& r = pf::Trace::instance().records();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].channel == channel && r[i].text.find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }
    // Counts from the last clearing of the trace, which the fixture does at the end of SetUp, so a
    // total covers the whole test up to this moment.
    static int count(const std::string& channel, const std::string& text) {
        int n = 0;
        for (const auto& r : pf::Trace::instance().records())
            if (r.channel == channel && r.text.find(text) != std::string::npos) ++n;
        return n;
    }
    std::vector<pf::testing::JavaCall> calls(const std::string& method) const {
        std::vector<pf::testing::JavaCall> out;
        for (const auto& c : pf::testing::AndroidApp::instance().calls())
            if (c.method == method) out.push_back(c);
        return out;
    }
    float timeScale() const { return pf::Stage::instance().scheduler().timeScale(); }
};

TEST_F(TitleSceneTest, IntroRunsFastUnderTapsAndOnlyTheTapAfterEndLeavesOnce) {
    launch();
    TitleScene* title = screen<TitleScene>();
    ASSERT_NE(title, nullptr);
    // Entry: the screen view first, then the music.
    const long view = indexOf("jni.call", "GoogleAnalytics.trackView");
    const long music = indexOf("sound.music", "play eden.mp3");
    ASSERT_GE(view, 0);
    // With view known to be 0 or more, this also proves that the music was found, since a missing
    // record would be -1.
    ASSERT_GT(music, view);
    ASSERT_EQ(calls("trackView").size(), 1u);
    EXPECT_EQ(calls("trackView")[0].args.at(0).s, "タイトル");

    pf::Node* start = title->childByName("start");
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isVisible());

    // Taps during the intro: five times faster, and stays so however many.
    for (int i = 0; i < 3; ++i) {
        tapScreen();
        driver_.step();
        // Checked after each tap against the same constant, so a factor applied once per tap (5,
        // then 25, then 125) would fail on the second round.
        EXPECT_FLOAT_EQ(timeScale(), TitleScene::kFastTimeScale);
        EXPECT_FALSE(title->isIntroFinished());
    }
    ASSERT_TRUE(stepUntil([&] { return title->isIntroFinished(); }, 5));
    // The intro's sounds played at their events, fast or not.
    EXPECT_EQ(count("sound.effect", "apple.mp3"), 1);
    EXPECT_EQ(count("sound.effect", "egg_land.mp3"), 1);
    // The speed-up ends with the intro, so the prompt's own animation runs at normal speed.
    EXPECT_FLOAT_EQ(timeScale(), 1.f);
    EXPECT_TRUE(start->isVisible());
    EXPECT_GT(start->runningActionCount(), 0u);
    EXPECT_EQ(screen<LoadingScene>(), nullptr);
    // The intro taps made no click sound, so none of them was taken as the tap that leaves.
    EXPECT_EQ(count("sound.effect", "click.mp3"), 0);

    // The first tap after "End" leaves through one fade; taps meanwhile change nothing.
    tapScreen();
    driver_.step();
    EXPECT_EQ(count("sound.effect", "click.mp3"), 1);
    // The flag drops again once leaving begins, so it means "waiting for the tap", not "the intro
    // has played". Later taps therefore find nothing to start.
    EXPECT_FALSE(title->isIntroFinished());
    for (int i = 0; i < 3; ++i) {
        tapScreen();
        driver_.step();
    }
    // Waits for the end of the fade as well, so the counts below cover everything the extra taps
    // could have set off.
    ASSERT_TRUE(stepUntil([&] { return screen<LoadingScene>() != nullptr && !pf::Stage::instance().isFading(); }, 5));
    EXPECT_EQ(count("sound.effect", "click.mp3"), 1);
    EXPECT_EQ(count("scene.show", "LoadingScene"), 1);
    EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

TEST_F(TitleSceneTest, TheFadeToLoadingTakesHalfASecond) {
    launch();
    ASSERT_TRUE(stepUntil([&] { return screen<TitleScene>()->isIntroFinished(); }, 5));
    tapScreen();
    driver_.step();
    ASSERT_TRUE(pf::Stage::instance().isFading());
    int frames = 0;
    // The cap of 120 frames turns a fade that doesn't end into a failed check instead of a hang.
    // Half a second at 60 frames per second is 30 frames, and the margin of 2 covers the step
    // already taken above.
    while (pf::Stage::instance().isFading() && frames < 120) {
        driver_.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2);
}

TEST_F(TitleSceneTest, LeavingDuringTheFastIntroPutsTheTimeScaleBack) {
    launch();
    tapScreen();
    driver_.step();
    ASSERT_FLOAT_EQ(timeScale(), TitleScene::kFastTimeScale);
    // Replaces the title while its intro is still running fast. The time scale belongs to the
    // stage's scheduler, not to the screen, so if it weren't put back the next screen would run
    // fast too.
    pf::Stage::instance().replaceScene(pf::Scene::create());
    driver_.step(3);
    EXPECT_EQ(screen<TitleScene>(), nullptr);
    EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

// The auto-attack option is reported on entry only once its tutorial step is done.
TEST_F(TitleSceneTest, AutoAttackIsReportedOnlyAfterItsTutorialStep) {
    struct Case {
        bool stepDone;
        bool useSuicide;
        const char* action;  // "" no event
    };
    // The order matters: nothing in the loop takes the tutorial step back once it is done, so the
    // case without it has to come first.
    const Case cases[] = {{false, true, ""}, {true, false, "OFF"}, {true, true, "ON"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("done=") + (c.stepDone ? "1" : "0") + " use=" + (c.useSuicide ? "1" : "0"));
        // Removes the previous case's screen and the recorded calls, so the events read below come
        // from this entry alone.
        pf::testing::resetStage();
        pf::testing::AndroidApp::instance().clearCalls();
        if (c.stepDone) TutorialManager::getInstance()->setDoneExtraStatus(9);
        // The option is changed through a toggle, so it is flipped just when it differs from the
        // wanted value.
        if (PlaySceneDataManager::getInstance()->useSuicide() != c.useSuicide)
            PlaySceneDataManager::getInstance()->toggleUseSuicide();
        pf::Stage::instance().run(TitleScene::createScene());
        pf::Stage::instance().step();
        ASSERT_NE(screen<TitleScene>(), nullptr);
        const auto events = calls("trackEvent");
        if (c.action[0] == '\0') {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].args.at(0).s, "自害機能");
        EXPECT_EQ(events[0].args.at(1).s, c.action);
        EXPECT_EQ(events[0].args.at(3).i, 0);
    }
}

}  // namespace
}  // namespace title_loading
