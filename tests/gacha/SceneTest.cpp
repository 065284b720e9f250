// The three screens that stage a draw: the egg flight, the single result and the ten eggs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Framework/SimpleModalLayer.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/GachaFirstScene.h"
#include "Gacha/GachaListScene.h"
#include "Gacha/GachaSecondScene.h"
#include "Gacha/ListEggNode.h"
#include "GachaFixture.h"
#include "Garden/EdenScene.h"
#include "Manager/BaseLoadDataManager.h"
#include "Manager/TutorialManager.h"
#include "files/Files.h"
#include "scene/ColorLayer.h"
#include "scene/Particles.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "sched/Scheduler.h"
#include "support/PlatformFixture.h"
#include "ui/Text.h"

namespace {

// Puts one screen on the stage at a time and judges it by what the trace says it did: scenes
// replaced, pushed or popped, and warnings.
class StagingTest : public gacha_test::GachaTest {
protected:
    void SetUp() override {
        GachaTest::SetUp();
        TutorialManager::getInstance()->setCurrentRoute(16);
    }
    // The step lets the new scene come on before the trace is cleared, so the replacement made
    // here isn't counted as one made by the screen. A failed assertion leaves just this helper,
    // not the test, which is why the tests check the screen they fetch afterwards.
    void run(pf::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        stage().replaceScene(scene);
        step();
        pf::Trace::instance().clear();
    }
    static float timeScale() { return stage().scheduler().timeScale(); }
    static int count(const std::string& channel) { return static_cast<int>(lines(channel).size()); }
    static std::string image(pf::Node* parent, const std::string& name) {
        // A null parent, an absent child and a child that isn't a sprite all give "<missing>", so
        // a comparison fails with readable text instead of a crash.
        auto* s = parent ? dynamic_cast<pf::Sprite*>(parent->childByName(name)) : nullptr;
        return s ? s->imageName() : "<missing>";
    }
    static const pf::Point kAnywhere;
};
// One point stands for a tap anywhere, as these tests don't aim at a button.
const pf::Point StagingTest::kAnywhere = pf::Point(320, 300);

// Lives by grade in the shipped table: 1 (grade 1), 39 (4), 59 (5), 65 (6), 69 (7), 25 (3).
TEST_F(StagingTest, EggFlightColoursTheEggsByGrade) {
    // A single draw colours the node "egg"; a draw of ten colours "egg_0" onwards below "eggs".
    // Life 65 is grade 6, which gives the super_rare picture.
    run(GachaFirstScene::createScene({65}, {false}));
    auto* flight = screen<GachaFirstScene>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(image(flight, "egg"), "images/gacha/gacha_egg_super_rare.png");

    run(GachaFirstScene::createScene({1, 59, 65, 69, 39, 1, 1, 1, 1, 1}, std::vector<bool>(10, false)));
    flight = screen<GachaFirstScene>();
    ASSERT_NE(flight, nullptr);
    pf::Node* eggs = flight->childByName("eggs");
    // The first five ids have grades 1, 5, 6, 7 and 4. So grades 1 and 4 fly as normal, 5 as rare,
    // and 6 and 7 share super_rare; the id of grade 4 is there to hold the border just below rare.
    const char* expected[] = {"normal", "rare", "super_rare", "super_rare", "normal"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(image(eggs, "egg_" + std::to_string(i)),
                  std::string("images/gacha/gacha_egg_") + expected[i] + ".png");
}

TEST_F(StagingTest, TapWaitsOneSecondThenSkipsToTheResult) {
    struct Case {
        std::vector<int> ids;
        const char* next;
    };
    // The number of ids picks the next screen: one life goes to the single result, ten go to the
    // list.
    const Case cases[] = {{{39}, "GachaSecondScene"}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "GachaListScene"}};
    for (const Case& c : cases) {
        run(GachaFirstScene::createScene(c.ids, std::vector<bool>(c.ids.size(), false)));
        // The two taps lie on either side of the one-second limit: the first comes at about 0.9
        // seconds, the second at about 1.1.
        seconds(0.9);
        tap(kAnywhere);
        // This step gives a replacement asked for by the tap a frame in which to be traced, so
        // that the zero below means the tap was ignored.
        step();
        EXPECT_EQ(count("scene.replace"), 0);
        seconds(0.2);
        tap(kAnywhere);
        step();
        // Comparing the whole list demands exactly one replacement, and one without a fade.
        ASSERT_EQ(lines("scene.replace"), (std::vector<std::string>{std::string("Scene ") + c.next}));
    }
    auto* list = screen<GachaListScene>();
    ASSERT_NE(list, nullptr);
}

TEST_F(StagingTest, EggFlightPlaysThroughItsEventsToTheSingleResult) {
    run(GachaFirstScene::createScene({59}, {true}));
    pf::Node* root = screen<GachaFirstScene>();
    ASSERT_NE(root, nullptr);
    std::vector<float> shakeY;
    // The loop ends as soon as the flight hands over. The limit of 480 frames, 8 seconds at 60 a
    // second, keeps a stuck flight from hanging the test.
    for (int f = 0; f < 60 * 8 && count("scene.replace") == 0; ++f) {
        step();
        // Sampling starts in the frame in which the thunder has sounded and goes on for at most 60
        // frames, one height per frame, so the shake can be read back afterwards.
        if (effects("thunder.mp3") == 1 && shakeY.size() < 60) shakeY.push_back(root->position().y);
    }
    EXPECT_EQ(effects("chakusui.mp3"), 1);
    EXPECT_EQ(effects("kakimawasu.mp3"), 1);
    EXPECT_EQ(effects("thunder.mp3"), 1);
    EXPECT_EQ(effects("light.mp3"), 1);
    EXPECT_EQ(effects("egg.mp3"), 1) << "the single flight only";
    // Counts the entries into -10, not the frames spent there: heights of 0, -10, -10, 0, -10 make
    // two downs. The number of frames the root stays down therefore doesn't matter.
    int downs = 0;
    for (size_t i = 0; i < shakeY.size(); ++i)
        if (shakeY[i] == -10.f && (i == 0 || shakeY[i - 1] != -10.f)) ++downs;
    EXPECT_EQ(downs, 4);
    // The last sample has to be back at 0, or the shake would leave the screen out of place.
    EXPECT_EQ(shakeY.back(), 0.f);
    ASSERT_EQ(lines("scene.replace"), (std::vector<std::string>{"Scene GachaSecondScene"}));
    // The replacement is traced before the new scene can be fetched as the current screen; one
    // more step brings it on.
    step();
    auto* result = screen<GachaSecondScene>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(count("warn."), 0);
}

TEST_F(StagingTest, TapInTheFrameOfEndLeavesOnce) {
    run(GachaFirstScene::createScene({39}, {false}));
    auto* flight = screen<GachaFirstScene>();
    ASSERT_NE(flight, nullptr);
    // Up to the frame before the "End" event (frame 330).
    for (int f = 0; f < 60 * 8; ++f) {
        pf::Timeline* t = flight->getTimeline();
        // Frame 291 is where the last animation starts, so the start frame tells it from the
        // earlier ones. Stopping at 329 leaves the "End" event to fire in the very next step.
        if (t->isPlaying() && t->currentFrame() >= 329 && t->startFrame() == 291) break;
        step();
    }
    // The flight must still be on here; if it had already left, the touch below would prove
    // nothing.
    ASSERT_EQ(count("scene.replace"), 0);
    // The touch is queued and not yet handled, so that the next step deals with it and with "End"
    // together. Both of them ask to leave, and one replacement must come of it.
    stage().queueTouch(pf::TouchPhase::Began, 0, kAnywhere);
    step();
    // The second step gives a late second replacement the chance to show up in the count.
    step();
    EXPECT_EQ(count("scene.replace"), 1);
    EXPECT_EQ(count("warn."), 0);
}

TEST_F(StagingTest, SingleResultSpeedsUpOnATapAndComesBackToNormal) {
    run(GachaSecondScene::createScene(59, ConstEnum::GachaMode::One, false));
    auto* result = screen<GachaSecondScene>();
    ASSERT_NE(result, nullptr);
    // During the reveal, state 0, a tap speeds up the clock and doesn't skip; the screen still has
    // to reach state 1 through its own animation.
    tap(kAnywhere);
    EXPECT_FLOAT_EQ(timeScale(), 5.f);
    for (int f = 0; f < 120 && result->getState() == 0; ++f) step();
    EXPECT_EQ(result->getState(), 1);
    // The end of the reveal puts the clock back by itself, without another tap.
    EXPECT_FLOAT_EQ(timeScale(), 1.f);
    pf::Node* particles = result->childByName("particles");
    auto* p0 = dynamic_cast<pf::Particles*>(particles->childByName("particle_0"));
    ASSERT_NE(p0, nullptr);
    EXPECT_TRUE(p0->isActive()) << "grade 5 shows particles";
    // At five times the speed one step covers several frames of the animation. Each sound must
    // still play once, so events that are passed over, and not landed on, have to fire too.
    EXPECT_EQ(effects("egg_land.mp3"), 1);
    EXPECT_EQ(effects("egg_crash.mp3"), 1);
    EXPECT_EQ(effects("chara_get.mp3"), 1);

    // A new life: the dimmed detail panel, then one leave for two touches in one frame.
    tap(kAnywhere);
    EXPECT_EQ(result->getState(), 3);
    EXPECT_NE(result->childByName("detail"), nullptr);
    // Two fingers, 0 and 1, go down in the same frame with the detail panel open. Each alone would
    // leave the screen, so the exact list below catches a second replacement.
    stage().queueTouch(pf::TouchPhase::Began, 0, kAnywhere);
    stage().queueTouch(pf::TouchPhase::Began, 1, kAnywhere);
    step();
    seconds(0.7);
    EXPECT_EQ(lines("scene.replace"), (std::vector<std::string>{"FadeTransition Scene EdenScene"}));
}

// The time scale belongs to the stage's scheduler, not to the scene that changed it. Left at 5, it
// would speed up whatever screen comes next.
TEST_F(StagingTest, TimeScaleIsRestoredWhenTheResultLeavesEarly) {
    run(GachaSecondScene::createScene(39, ConstEnum::GachaMode::One, false));
    tap(kAnywhere);
    ASSERT_FLOAT_EQ(timeScale(), 5.f);
    // Replaces the result in the middle of its reveal, so the restore at the end of the reveal
    // never gets to run; leaving has to do it.
    run(EdenScene::createScene());
    step();
    EXPECT_FLOAT_EQ(timeScale(), 1.f);
}

TEST_F(StagingTest, ParticlesOnlyFromGradeFive) {
    const struct {
        int id;
        bool active;
    } cases[] = {{39, false}, {59, true}, {65, true}, {69, true}};
    for (const auto& c : cases) {
        run(GachaSecondScene::createScene(c.id, ConstEnum::GachaMode::One, false));
        auto* result = screen<GachaSecondScene>();
        ASSERT_NE(result, nullptr);
        auto* p = dynamic_cast<pf::Particles*>(result->childByName("particles")->childByName("particle_1"));
        // Checked for each grade before the reveal, so an active particle further down can only
        // have been started by the reveal.
        EXPECT_FALSE(p->isActive());
        // No tap is made, so the reveal runs at normal speed, and 3.5 seconds are enough to get
        // past the point where the particles start.
        seconds(3.5);
        EXPECT_EQ(p->isActive(), c.active) << c.id;
        EXPECT_EQ(image(result->childByName("grade_star"), "grade"), "gacha_grade_" +
                                                                         std::to_string(c.id == 39   ? 4
                                                                                        : c.id == 59 ? 5
                                                                                        : c.id == 65 ? 6
                                                                                                     : 7) +
                                                                         ".png");
    }
}

// The three ids cover the three kinds of card: grade 7 gives 20 gold, grade 3 gives 3 normal and
// grade 4 gives 1 silver.
TEST_F(StagingTest, DuplicateTellsTheCardsItWasExchangedFor) {
    const struct {
        int id;
        const char* cards;
    } cases[] = {{69, "「ゴールドカード 20枚」"}, {25, "「ノーマルカード 3枚」"}, {39, "「シルバーカード 1枚」"}};
    for (const auto& c : cases) {
        run(GachaSecondScene::createScene(c.id, ConstEnum::GachaMode::One, true));
        auto* result = screen<GachaSecondScene>();
        ASSERT_NE(result, nullptr);
        // The text can be read as soon as the screen is on, while the node that shows it appears
        // only after the reveal and a tap.
        EXPECT_EQ(result->duplicateMessage(), std::string("すでに所持していたので\n") + c.cards + "\nに交換されました");
        seconds(3.5);
        tap(kAnywhere);
        EXPECT_NE(result->childByName("duplicate_message"), nullptr);
        // The message takes the place of the detail panel; a life already owned never shows both.
        EXPECT_EQ(result->childByName("detail"), nullptr);
    }
}

TEST_F(StagingTest, PushedResultFlashesWhiteAndPopsBack) {
    // The list lies underneath so that the pop has a scene to go back to. Both of its eggs are
    // duplicates, which push no result of their own and so can't disturb the counts.
    run(GachaListScene::createScene({1, 2}, {true, true}));
    stage().pushScene(GachaSecondScene::createScene(59, ConstEnum::GachaMode::Ten, false));
    step();
    auto* result = screen<GachaSecondScene>();
    ASSERT_NE(result, nullptr);
    pf::ColorLayer* white = nullptr;
    // The layer has no name to ask for, so it is found by its type and its white colour.
    for (pf::Node* c : result->children())
        if (auto* l = dynamic_cast<pf::ColorLayer*>(c); l != nullptr && l->displayedColor() == pf::Rgb(255, 255, 255))
            white = l;
    ASSERT_NE(white, nullptr);
    seconds(0.35);
    // The layer is read through the pointer found above, so it must still be a child once it has
    // faded out.
    EXPECT_EQ(white->opacity(), 0);
    seconds(3.5);
    // The first tap opens the detail panel and the second leaves. In mode Ten leaving means a pop
    // back to the list, where mode One replaces the scene with the garden.
    tap(kAnywhere);
    tap(kAnywhere);
    step();
    EXPECT_EQ(count("scene.pop"), 1);
    EXPECT_EQ(count("scene.replace"), 0);
}

// Cards of the same kind are added up over the eggs. Gold is 20 for grade 7 plus 10 for grade 6,
// silver is 1 for grade 4, and normal is 3 + 3 + 1 for the two lives of grade 3 and the one of
// grade 1. The four new lives add nothing.
TEST_F(StagingTest, TenEggSummaryCountsTheDuplicates) {
    // Grades 7, 6, 4, 3, 3, 1 as duplicates, then four new lives.
    run(GachaListScene::createScene({69, 65, 39, 25, 26, 1, 2, 3, 4, 5},
                                    {true, true, true, true, true, true, false, false, false, false}));
    auto* list = screen<GachaListScene>();
    ASSERT_NE(list, nullptr);
    auto* text = dynamic_cast<pf::ui::Text*>(list->childByName("text"));
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(
        text->string(),
        "すでに所持していたキャラがいたので\n「ゴールドカード 30枚」\n「シルバーカード 1枚」\n「ノーマルカード 7枚」\nに交換されました");
    // Stars centred by grade.
    const struct {
        // The holder moves 7.5 to the right for each star less than seven: grade 7 stays at 46,
        // grade 4 gives 46 + 3 * 7.5 = 68.5 and grade 1 gives 46 + 6 * 7.5 = 91.
        int egg;
        float x;
    } stars[] = {{0, 46.f}, {2, 68.5f}, {5, 91.f}};
    for (const auto& s : stars)
        EXPECT_FLOAT_EQ(list->egg(s.egg)->childByName("ball")->childByName("stars")->position().x, s.x);

    // Without a duplicate there is nothing to sum up, and the text is hidden, not just left empty.
    run(GachaListScene::createScene({1, 2}, {false, false}));
    list = screen<GachaListScene>();
    EXPECT_FALSE(dynamic_cast<pf::ui::Text*>(list->childByName("text"))->isVisible());
}

TEST_F(StagingTest, TenDuplicatesOpenWithoutPushingThenATapLeaves) {
    run(GachaListScene::createScene({69, 65, 59, 39, 25, 13, 1, 2, 3, 4}, std::vector<bool>(10, true)));
    auto* list = screen<GachaListScene>();
    ASSERT_NE(list, nullptr);
    // Waits for state 2, in which all eggs are open and a tap leaves. The limit is 1800 frames.
    for (int f = 0; f < 60 * 30 && list->getState() != 2; ++f) {
        if (f % 30 == 0) tap(kAnywhere);  // taps before the end do nothing
        step();
    }
    ASSERT_EQ(list->getState(), 2);
    EXPECT_EQ(count("scene.push"), 0);
    // None of the taps made on the way may have led out of the list.
    EXPECT_EQ(count("scene.replace"), 0);
    EXPECT_EQ(image(list->egg(0), "ticket"), "gm_gold.png");
    EXPECT_EQ(image(list->egg(3), "ticket"), "gm_siver.png");
    EXPECT_EQ(image(list->egg(4), "ticket"), "gm_normal.png");
    // Two taps in a row, of which the second must not start another fade.
    tap(kAnywhere);
    tap(kAnywhere);
    seconds(0.7);
    EXPECT_EQ(lines("scene.replace"), (std::vector<std::string>{"FadeTransition Scene EdenScene"}));
}

// Three of the four lives are new, and each pushes its own result over the list. The list is left
// and entered again three times, which must not restart or reset its eggs.
TEST_F(StagingTest, NewLivesPushTheirResultAndEggsKeepTheirLook) {
    run(GachaListScene::createScene({59, 13, 60, 61}, {false, true, false, false}));
    auto* list = screen<GachaListScene>();
    ASSERT_NE(list, nullptr);
    // The timelines are noted before the first push, to be compared with those the eggs have after
    // the last pop.
    std::vector<pf::Timeline*> timelines;
    for (int i = 0; i < 4; ++i) timelines.push_back(list->egg(i)->getTimeline());
    int results = 0;
    for (int f = 0; f < 60 * 60 && list->getState() != 2; ++f) {
        step();
        // The fetch gives null while the list is the current screen, and state 1 means the reveal
        // is over. Tapping earlier would speed up the clock and not open the panel.
        if (auto* result = screen<GachaSecondScene>(); result != nullptr && result->getState() == 1) {
            tap(kAnywhere);  // the detail panel
            tap(kAnywhere);  // back to the list
            ++results;
            // Lets the pop take effect before the loop looks again; otherwise the same result
            // could be met and counted twice.
            step();
        }
    }
    EXPECT_EQ(results, 3);
    EXPECT_EQ(count("scene.push"), 3);
    EXPECT_EQ(count("scene.pop"), 3);
    ASSERT_EQ(list->getState(), 2);
    for (int i = 0; i < 4; ++i) {
        ListEggNode* egg = list->egg(i);
        EXPECT_EQ(egg->getTimeline(), timelines[i]) << "one timeline across the re-entries";
        // One running action is the timeline itself. If coming back to the list ran it again,
        // there would be two.
        EXPECT_EQ(egg->runningActionCount(), 1u) << i;
        // The duplicate shows its card, the new lives their ball.
        EXPECT_EQ(egg->childByName("ball")->isVisible(), i != 1) << i;
        EXPECT_EQ(egg->childByName("ticket")->isVisible(), i == 1) << i;
    }
    EXPECT_EQ(count("warn."), 0);
}

}  // namespace

namespace {

// Screens on a copy of the resources with one file changed: the flow still ends in the garden.
class BrokenFileTest : public StagingTest {
protected:
    // The order matters: the files are copied first, then the root is switched to the copy, and
    // last the two caches are emptied, so that nothing read under the old root is used again.
    void SetUp() override {
        StagingTest::SetUp();
        namespace fs = std::filesystem;
        copy_ = testsupport::makeTempDir("ardelane-gacha-res");
        const fs::path from(ARDELANE_RESOURCE_DIR);
        // Just these directories are in the copy. A test that needs a file from another one has to
        // add its name here.
        for (const char* dir : {"nodes", "scenes", "images", "sound_effect", "particle", "fonts", "data"})
            fs::copy(from / dir, fs::path(copy_) / dir, fs::copy_options::recursive);
        pf::Files::instance().setResourceRoot(copy_);
        pf::SceneLoader::clearCache();
        BaseLoadDataManager::clearDocumentCache();
        pf::Files::instance().writeText(pf::Files::instance().writablePath() + "dtg",
                                        R"({"data":[{"type":1,"normal_rate":100,"rare_rate":100}]})");
    }
    void TearDown() override {
        // The root goes back to the real resources before the copy is removed, so it never points
        // at a deleted directory.
        pf::Files::instance().setResourceRoot(ARDELANE_RESOURCE_DIR);
        testsupport::removeTree(copy_);
        StagingTest::TearDown();
    }
    // Replaces the first occurrence of `what` in a resource file.
    void edit(const std::string& file, const std::string& what, const std::string& with) {
        // The change is made in the copy, so the shipped file stays as it is.
        const std::string path = copy_ + "/" + file;
        std::string text = pf::Files::instance().readText(path);
        const size_t at = text.find(what);
        // If the text isn't found, the file would stay whole and the test would pass without
        // trying anything, so this counts as a failure. It leaves just this helper; the test
        // itself goes on.
        ASSERT_NE(at, std::string::npos) << what;
        text.replace(at, what.size(), with);
        ASSERT_TRUE(pf::Files::instance().writeText(path, text));
        // A scene file that was already loaded would otherwise come from the cache, without the
        // change.
        pf::SceneLoader::clearCache();
    }
    std::string copy_;
};

TEST_F(BrokenFileTest, AMissingEggIsSkippedAndARevealWithoutItsEndEventStillEnds) {
    // The quotes are part of the text searched for, so a longer name such as "egg_10" can't match.
    edit("scenes/GachaListScene.csb", "\"egg_1\"", "\"egg_x\"");
    edit("scenes/GachaSecondScene.csb", "\"AnimationEnd\"", "\"Nothing\"");
    run(GachaListScene::createScene({59, 60, 61}, {false, false, false}));
    auto* list = screen<GachaListScene>();
    ASSERT_NE(list, nullptr);
    int results = 0;
    for (int f = 0; f < 60 * 60 && list->getState() != 2; ++f) {
        step();
        // State 1 has to be reached although the event that normally ends the reveal no longer
        // exists under its name; without another way out the loop would run to its limit.
        if (auto* result = screen<GachaSecondScene>(); result != nullptr && result->getState() == 1) {
            tap(kAnywhere);
            tap(kAnywhere);
            ++results;
            step();
        }
    }
    // The skipped egg also takes its life with it: 60 belongs to index 1, so its result isn't
    // pushed although it is new.
    EXPECT_EQ(results, 2) << "egg 1 is missing: 59 and 61 are shown";
    ASSERT_EQ(list->getState(), 2);
    tap(kAnywhere);
    seconds(0.7);
    EXPECT_EQ(lines("scene.replace"), (std::vector<std::string>{"FadeTransition Scene EdenScene"}));
}

TEST_F(BrokenFileTest, EggFlightWithoutItsLastAnimationStillHandsOver) {
    // This renames the animation and leaves the event "End" alone, as the search respects
    // capitals. The flight then has no last animation to play, and so can't count on an event
    // inside it.
    edit("scenes/GachaFirstScene.csb", "\"name\": \"end\"", "\"name\": \"ending\"");
    run(GachaFirstScene::createScene({39}, {false}));
    for (int f = 0; f < 60 * 10 && lines("scene.replace").empty(); ++f) step();
    EXPECT_EQ(lines("scene.replace"), (std::vector<std::string>{"Scene GachaSecondScene"}));
}

}  // namespace
