// The story player: speakers, backgrounds, typing, where each origin leads, and the list.
#include <string>
#include <vector>

#include "Battle/StageSelectScene.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TutorialManager.h"
#include "Story/BaseStoryNode.h"
#include "Story/StoryGodNode.h"
#include "Story/StoryModalLayer.h"
#include "Story/StoryScene.h"
#include "StoryFixture.h"
#include "base/RefCounted.h"
#include "scene/FadeTransition.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "store/KeyValueStore.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace story {
namespace {

// Writes one line of a story as a JSON object. The name and text are pasted in unescaped, so a
// test must pass them as they should stand inside JSON quotes.
std::string line(const std::string& name, int chara, const std::string& text, bool left, int bg, int face = 0) {
    return R"({"name": ")" + name + R"(", "chara_id": )" + std::to_string(chara) + R"(, "text": ")" + text +
           R"(", "is_left": )" + (left ? "1" : "0") + R"(, "bg": )" + std::to_string(bg) +
           R"(, "chara_animation_id": )" + std::to_string(face) + "}";
}
// Puts a comma before each line but the first, so an empty list gives a valid script with no
// lines.
std::string script(const std::vector<std::string>& lines) {
    std::string out = R"({"data": [)";
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? ", " : "") + lines[i];
    return out + "]}";
}

class StorySceneTest : public StoryTest {
protected:
    StoryScene* open(int id, StoryScene::kFrom from) {
        stage().replaceScene(StoryScene::createScene(id, from));
        step();
        return screen<StoryScene>();
    }
    // Steps until the line is typed out (at most 3 s).
    static void untilWaiting(StoryScene* s) {
        for (int i = 0; i < 180 && s->getState() != 2; ++i) step();
    }
    static pf::Node* container(StoryScene* s, const char* name) {
        return s->childByName("chara_container")->childByName(name);
    }
    static int changes() { return traced("scene.replace", "") + traced("scene.pop", "") + traced("scene.push", ""); }
    int route() const { return TutorialManager::getInstance()->currentRoute(); }
    void untilSettled(double s = 3.0) { seconds(s); }
};

TEST_F(StorySceneTest, SpeakersTintsScalesFacesAndBackgroundsFollowTheLines) {
    writeStory(
        30, script({line("神様", 2, "0123456789", true, 1, 1), line("天使", 3, "b", false, 1),
                    line("天使", 3, "c", false, 2), line("神様", 2, "d", true, 1, 3), line("獣", 11, "e", false, 1)}));
    StoryScene* s = open(30, StoryScene::kFromStoryList);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(StoryDataManager::getInstance()->alreadyReadStory(30));
    BaseStoryNode* god = s->getLeftNode();
    BaseStoryNode* angel = s->getRightNode();
    ASSERT_NE(dynamic_cast<StoryGodNode*>(god), nullptr);
    ASSERT_EQ(angel->className(), "StoryAngelNode");
    pf::Ref<BaseStoryNode> holdAngel(angel);  // to see it leave its side
    EXPECT_EQ(god->parent(), container(s, "left_container"));
    // Line 0 at once: the speaker at full size and white, the listener small and dark.
    EXPECT_EQ(god->scale(), 1.f);
    EXPECT_EQ(angel->scale(), 0.7f);
    EXPECT_EQ(god->color(), pf::Rgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(angel->color(), pf::Rgb(0x55, 0x55, 0x55));
    EXPECT_EQ(container(s, "left_container")->z(), 1);
    EXPECT_EQ(container(s, "right_container")->z(), 0);
    EXPECT_EQ(dynamic_cast<StoryGodNode*>(god)->getFace(), 1);
    auto* bg = dynamic_cast<pf::Sprite*>(s->childByName("bg"));
    EXPECT_EQ(bg->imageName(), "images/common/c_bg_1.jpg");

    untilWaiting(s);
    tap();  // line 1: the angel speaks; both change size over 0.1 s
    step(3);
    EXPECT_GT(angel->scale(), 0.7f);
    EXPECT_LT(angel->scale(), 1.f);
    step(5);
    EXPECT_EQ(angel->scale(), 1.f);
    EXPECT_EQ(god->scale(), 0.7f);
    EXPECT_EQ(angel->color(), pf::Rgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(god->color(), pf::Rgb(0x55, 0x55, 0x55));
    EXPECT_EQ(container(s, "right_container")->z(), 1);

    untilWaiting(s);
    tap();  // line 2: the same speaker keeps node, size and tint; a new background
    EXPECT_EQ(s->getRightNode(), angel);
    EXPECT_EQ(angel->scale(), 1.f);
    EXPECT_EQ(angel->runningActionCount(), 1u);  // its timeline only: no scale step
    EXPECT_EQ(bg->imageName(), "images/common/c_bg_2.jpg");
    EXPECT_EQ(dynamic_cast<StoryGodNode*>(god)->getFace(), 1);  // angel lines change no face

    untilWaiting(s);
    tap();  // line 3: the god again, with face 3
    EXPECT_EQ(dynamic_cast<StoryGodNode*>(god)->getFace(), 3);

    untilWaiting(s);
    tap();  // line 4: a beast takes the right side, small, and grows to full size in 0.1 s
    BaseStoryNode* beast = s->getRightNode();
    EXPECT_EQ(beast->className(), "StoryKemonoNode");
    EXPECT_EQ(angel->parent(), nullptr);
    EXPECT_EQ(beast->scale(), 0.7f);
    step(7);
    EXPECT_EQ(beast->scale(), 1.f);
}

TEST_F(StorySceneTest, AStoryOnOneSideLeavesTheOtherSlotEmptyAndAMissingBackgroundKeepsThePrevious) {
    // Every line is on the left, and the second one asks for background 99, which has no picture.
    // The percent signs would come out changed if a name or text were used as a format string.
    writeStory(30, script({line("神様", 2, "a", true, 3), line("神様 100%", 2, "%n %s", true, 99)}));
    StoryScene* s = open(30, StoryScene::kFromStoryList);
    EXPECT_EQ(s->getRightNode(), nullptr);
    EXPECT_EQ(container(s, "right_container")->childCount(), 0u);
    untilWaiting(s);
    tap();
    EXPECT_EQ(s->getRightNode(), nullptr);
    EXPECT_EQ(dynamic_cast<pf::Sprite*>(s->childByName("bg"))->imageName(), "images/common/c_bg_3.jpg");
    // Names and texts are shown as written.
    EXPECT_EQ(s->getTextLabel()->string(), "%n %s");
    auto* name = dynamic_cast<pf::ui::Text*>(s->childByName("bg_text")->childByName("text_name"));
    EXPECT_EQ(name->string(), "神様 100%");
}

TEST_F(StorySceneTest, ALineIsTypedLetterByLetterAndATapMakesTheRestFiveTimesFaster) {
    writeStory(30, script({line("", 3, "0123456789", false, 1), line("", 3, "x", false, 1)}));
    StoryScene* s = open(30, StoryScene::kFromStoryList);
    pf::Label* label = s->getTextLabel();
    pf::Node* icon = s->childByName("bg_text")->childByName("icon_next");
    // Together with the step in open() this makes 17 / 60 = 0.283 s, just before the text appears
    // at 0.3 s. From there each letter takes 0.05 s, so letter 9 comes at 0.3 + 9 × 0.05 = 0.75 s,
    // and after a pause of 0.2 s the line waits at 0.3 + 10 × 0.05 + 0.2 = 1.0 s.
    step(16);  // 0.283 s
    EXPECT_EQ(label->opacity(), 0);
    step(3);  // 0.333 s
    EXPECT_EQ(label->opacity(), 255);
    step(25);  // 0.75 s less a frame
    EXPECT_FALSE(label->letter(9)->isVisible());
    EXPECT_TRUE(label->letter(8)->isVisible());
    step(2);
    EXPECT_TRUE(label->letter(9)->isVisible());
    step(12);  // 0.98 s
    EXPECT_EQ(s->getState(), 1);
    EXPECT_FALSE(icon->isVisible());
    step(2);
    EXPECT_EQ(s->getState(), 2);
    EXPECT_TRUE(icon->isVisible());
    // The one action is the blinking, which invites a tap for the next line. The last line has no
    // next one, so its icon stays hidden further down.
    EXPECT_EQ(icon->runningActionCount(), 1u);

    tap();  // the last line: typed fast after a tap at 0.1 s, no blinking, a tap still ends
    step(6);
    // A tap while the line is still being typed speeds it up and does not skip it.
    tap();
    EXPECT_EQ(timeScale(), 5.f);
    // The 0.9 s left take 0.18 s at five times the speed, about 11 steps, so 14 are enough. At
    // normal speed it would take 54.
    step(14);  // 0.1 s + 0.9 s / 5 = 0.28 s in
    EXPECT_EQ(s->getState(), 2);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_FALSE(icon->isVisible());
    tap();
    EXPECT_TRUE(s->isLeaving());
}

TEST_F(StorySceneTest, ALineBreakHasNoLetterButTakesItsTime) {
    // In the file this is the JSON escape \n, so the text has three characters, the middle one a
    // line break.
    writeStory(30, script({line("", 3, "A\\nB", false, 1)}));
    StoryScene* s = open(30, StoryScene::kFromStoryList);
    step(30);
    // The break keeps its index, so B is letter 2, and code that walks the letters has to expect
    // null here.
    EXPECT_EQ(s->getTextLabel()->letter(1), nullptr);
    // If the break took no time the line would be done at 0.6 s, so still typing at 0.633 s shows
    // that it counts. Three more steps reach 0.683 s, past 0.65 s.
    step(7);  // 0.633 s: 0.3 + 3 × 0.05 + 0.2 = 0.65
    EXPECT_EQ(s->getState(), 1);
    step(3);
    EXPECT_EQ(s->getState(), 2);
}

TEST_F(StorySceneTest, EachOriginLeadsOnOnceAfterItsPanel) {
    struct Case {
        StoryScene::kFrom from;
        bool panel;
        const char* next;  // the scene it changes to
        int routeSteps;
    };
    const Case cases[] = {
        {StoryScene::kFromOpening, false, "StageSelectScene", 1},
        {StoryScene::kFromBeforeStage, true, "PlayScene", 0},
        {StoryScene::kFromAfterStage, true, "StageSelectScene", 0},
        {StoryScene::kFromFinalStage, false, "StoryScene", 0},
        {StoryScene::kFromEnding, true, "TitleScene", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StoryScene::fromName(c.from));
        TutorialManager::getInstance()->setCurrentRoute(2);
        writeStory(30, script({line("", 3, "a", false, 1)}));
        StoryScene* s = open(30, c.from);
        pf::Trace::instance().clear();
        untilWaiting(s);
        tap();
        pf::Node* text = s->childByName("continued")->childByName("text");
        EXPECT_EQ(text->isVisible(), c.panel);
        if (c.panel) {
            seconds(0.65);
            EXPECT_EQ(effects("skill.mp3"), 0);
            seconds(0.1);
            EXPECT_EQ(effects("skill.mp3"), 1);
            EXPECT_EQ(s->childByName("continued")->childByName("bg")->opacity(), 180);
            EXPECT_EQ(dynamic_cast<pf::Sprite*>(text)->shownFrame(),
                      c.from == StoryScene::kFromEnding ? "story_fin.png" : "");
            seconds(1.0);
            EXPECT_EQ(changes(), 0);
            seconds(0.1);
        }
        step();
        EXPECT_EQ(changes(), 1);
        EXPECT_EQ(traced("scene.replace", c.next), 1);
        EXPECT_EQ(route(), 2 + c.routeSteps);
        if (c.from == StoryScene::kFromOpening) {
            EXPECT_EQ(traced("scene.choice", ""), 0);
        }
        untilSettled();
        if (c.from == StoryScene::kFromFinalStage) {
            EXPECT_EQ(traced("story.open", "25 kFromEnding"), 1);
        }
        stage().replaceScene(pf::Scene::create());
        step();
    }
}

TEST_F(StorySceneTest, ClosingDuringThePanelOrTwiceLeavesOnceAndStepsTheRouteAtMostOnce) {
    const StoryScene::kFrom origins[] = {StoryScene::kFromAfterStage, StoryScene::kFromEnding,
                                         StoryScene::kFromOpening};
    for (StoryScene::kFrom from : origins) {
        SCOPED_TRACE(StoryScene::fromName(from));
        TutorialManager::getInstance()->setCurrentRoute(2);
        writeStory(30, script({line("", 3, "a", false, 1)}));
        StoryScene* s = open(30, from);
        pf::Ref<StoryScene> hold(s);  // from the opening it has left by the time of the closes
        pf::Trace::instance().clear();
        untilWaiting(s);
        tap();
        // By now the panel's sound has played, but its scene change is still ahead, so the closes
        // fall in between.
        seconds(1.5);  // into the panel, when there is one
        s->onClickClose();
        // With the tap this is the third request to leave, and just one of them may change the
        // scene.
        s->onClickClose();
        seconds(1.0);
        EXPECT_EQ(changes(), 1);
        // From the opening the route goes from 2 to 3; the other origins leave it at 2. A step for
        // each close would give more.
        EXPECT_LE(route(), 3);
        untilSettled();
        stage().replaceScene(pf::Scene::create());
        step();
    }
}

TEST_F(StorySceneTest, ClosingWhileTypingFastSetsTheTimeScaleBackAtOnce) {
    writeStory(30, script({line("", 3, "0123456789", false, 1)}));
    StoryScene* s = open(30, StoryScene::kFromAfterStage);
    // Still before the text appears at 0.3 s, so this also shows that a tap works during that
    // first wait.
    step(3);
    tap();
    EXPECT_EQ(timeScale(), 5.f);
    s->onClickClose();
    // No step runs in between, so onClickClose() itself has to reset the scale. The scale belongs
    // to the stage's scheduler, and the next scene would otherwise run five times too fast.
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(s->childByName("continued")->childByName("text")->isVisible(), false);  // no panel
}

TEST_F(StorySceneTest, AnEmptyStoryEndsOnceAfterItArrives) {
    // Pushed from the list through a fade: one pop, after the fade.
    writeStory(31, R"({"data": []})");
    // Puts a scene underneath, so that the pop has something to return to.
    stage().replaceScene(StageSelectScene::createScene(StageSelectConst::Mode::Garden));
    step();
    pf::Trace::instance().clear();
    stage().pushScene(pf::FadeTransition::create(0.5f, StoryScene::createScene(31, StoryScene::kFromStoryList)));
    // Long enough for the 0.5 s fade in, the end of the story and any second pop that should not
    // come.
    seconds(2.0);
    EXPECT_EQ(traced("scene.pop", ""), 1);
    // One scene left means that just the story was removed and the stage select is still there.
    EXPECT_EQ(stage().sceneStack().size(), 1u);

    // From the opening, without a transition: the route steps once.
    TutorialManager::getInstance()->setCurrentRoute(2);
    // A missing script is treated like one without lines: the scene is still made, marks the story
    // as read and leaves by itself.
    StoryScene* s = open(99, StoryScene::kFromOpening);  // no script at all
    EXPECT_TRUE(s->isLeaving());
    // Gives a second step of the route time to show up before it is checked.
    seconds(1.0);
    EXPECT_EQ(route(), 3);
    EXPECT_TRUE(StoryDataManager::getInstance()->alreadyReadStory(99));
}

TEST_F(StorySceneTest, AFinalStageWithoutAStoryGoesStraightToTheEnding) {
    StoryScene* s = open(-1, StoryScene::kFromFinalStage);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isLeaving());
    EXPECT_FALSE(pf::KeyValueStore::instance().has("already_read_story_-1"));  // no story, nothing read
    step();
    EXPECT_EQ(traced("story.open", "25 kFromEnding"), 1);
    EXPECT_EQ(traced("scene.replace", "FadeTransition Scene StoryScene"), 1);
}

class StoryListTest : public StoryTest {};

TEST_F(StoryListTest, RowsForTheOpeningTheStoriesAndTheEndingUnreadOnesGrey) {
    StoryDataManager::getInstance()->setAlreadyReadStory(2);
    StoryDataManager::getInstance()->setAlreadyReadStory(25);
    StoryModalLayer* list = StoryModalLayer::create();
    ASSERT_NE(list, nullptr);
    scene()->addChild(list);
    const auto& rows = list->getListView()->items();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_FALSE(list->getListView()->isScrollBarEnabled());
    struct Row {
        size_t index;
        int id;
        const char* text;
        bool enabled;
    };
    const Row expected[] = {
        {0, 0, "オープニング", true},    {1, 2, "ストーリー1", true},    {2, 3, "ストーリー2", false},
        {23, 24, "ストーリー23", false}, {24, 25, "エンディング", true},
    };
    for (const Row& r : expected) {
        SCOPED_TRACE(r.id);
        pf::ui::Widget* row = rows[r.index];
        EXPECT_EQ(row->tag(), r.id);
        auto* text = dynamic_cast<pf::ui::Text*>(row->childByName("text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->string(), r.text);
        EXPECT_EQ(row->isEnabled(), r.enabled);
        EXPECT_EQ(row->color(), r.enabled ? pf::Rgb::White : pf::Rgb::Grey);
    }
}

TEST_F(StoryListTest, OnePickPerVisitOfTheList) {
    StoryDataManager::getInstance()->setAlreadyReadStory(2);
    StoryModalLayer* list = StoryModalLayer::create();
    scene()->addChild(list);
    std::vector<int> picked;
    list->setOnClick([&](int id) { picked.push_back(id); });
    // A refused pick does not use up the visit, as the next line is still accepted.
    list->pick(3);  // unread: not pickable
    list->pick(2);
    // The opening can be picked, as the end of the test shows, so it is refused here just because
    // 2 was picked before.
    list->pick(0);
    EXPECT_EQ(picked, (std::vector<int>{2}));
    // One sound for three calls: the refused picks are silent.
    EXPECT_EQ(effects("click.mp3"), 1);
    EXPECT_EQ(list->parent(), scene());  // stays open
    // Calls the two hooks directly, as leaving for the story and coming back would. Entering again
    // is what allows the next pick; without it the list would be dead after one story.
    list->onExit();
    list->onEnter();  // back from the pushed story
    list->pick(0);
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace story
