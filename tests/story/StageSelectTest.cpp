// The stage select: balls by mode and route, what a pick starts, the greeting, the list.
#include <filesystem>
#include <string>
#include <vector>

#include "Battle/StageSelectScene.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "Story/StoryModalLayer.h"
#include "Story/StoryScene.h"
#include "Story/TutorialFukidashiNode.h"
#include "StoryFixture.h"
#include "files/Files.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace story {
namespace {

using StageSelectConst::Mode;
using T = ConstEnum::Tsumi;

class StageSelectTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // The stage tables as the loading screen leaves them.
        namespace fs = std::filesystem;
        // Each table is copied under the name the game reads from its writable folder, so stage 1
        // becomes "dtst1". Files of an earlier case are overwritten, and a copy that fails throws
        // and fails the setup.
        for (int s = 1; s <= 8; ++s) {
            fs::copy_file(
                std::string(ARDELANE_RESOURCE_DIR) + "/server/vivane/stage_" + std::to_string(s) + "_table_data.json",
                pf::Files::instance().writablePath() + "dtst" + std::to_string(s),
                fs::copy_options::overwrite_existing);
        }
        user()->setCurrentTsumi(T::None);
    }
    static UserDataManager* user() { return UserDataManager::getInstance(); }
    StageSelectScene* open(Mode mode) {
        stage().replaceScene(StageSelectScene::createScene(mode));
        step();
        return screen<StageSelectScene>();
    }
    // Looks at direct children of the screen only. The pointers hold until a dialog closes, so
    // callers ask again after each step that may remove one.
    static std::vector<SimpleConfirmModalLayer*> dialogs(StageSelectScene* s) {
        std::vector<SimpleConfirmModalLayer*> out;
        for (pf::Node* c : s->children())
            if (auto* d = dynamic_cast<SimpleConfirmModalLayer*>(c)) out.push_back(d);
        return out;
    }
    // Gives the number shown on a ball, which is the sin's place on the route, or "-" when the
    // badge is hidden.
    static std::string badge(StageSelectScene* s, int n) {
        pf::Node* stage = s->getBall(n)->childByName("stage");
        if (!stage->isVisible()) return "-";
        return dynamic_cast<pf::ui::Text*>(stage->childByName("text"))->string();
    }
    static std::string face(StageSelectScene* s, int n) { return s->getBall(n)->normalFace()->shownFrame(); }
    // The order of the list is the order of the route. Places count from 0 in the player's data
    // but from 1 on the badges and in the stage id.
    static void route(std::vector<T> sins) {
        for (T t : sins) user()->addRouteTsumi(t);
    }
};

TEST_F(StageSelectTest, WhatAPickStartsByModeAndRoute) {
    route({T::Wrath});
    struct Case {
        Mode mode;
        T sin;
        StageSelectScene::Start start;
    };
    using S = StageSelectScene::Start;
    // A sin already on the route is replayed, except in Next, where it starts nothing. One not yet
    // on the route is a new sin, except in First, where it is the first one.
    const Case cases[] = {
        {Mode::Next, T::Wrath, S::None},          {Mode::First, T::Wrath, S::Replay},
        {Mode::Garden, T::Wrath, S::Replay},      {Mode::Continue, T::Wrath, S::Replay},
        {Mode::AllClear, T::Wrath, S::Replay},    {Mode::First, T::Gluttony, S::First},
        {Mode::Next, T::Gluttony, S::NewSin},     {Mode::Garden, T::Gluttony, S::NewSin},
        {Mode::Continue, T::Gluttony, S::NewSin}, {Mode::AllClear, T::Gluttony, S::NewSin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StageSelectConst::modeName(c.mode));
        // Not put on the stage: the answer depends on the mode and the player's route, so no
        // entrance has to run.
        auto* s = StageSelectScene::create();
        s->setMode(c.mode);
        EXPECT_EQ(s->startFor(c.sin), c.start) << static_cast<int>(c.sin);
    }
}

TEST_F(StageSelectTest, BallsShowTheRouteTheCurrentSinGlowsAndTheFinalTrialWaits) {
    // Ball numbers are the values of the sins: greed is 3, wrath 1 and sloth 4. Added in this
    // order they get the badges "1", "2" and "3".
    route({T::Greed, T::Wrath, T::Sloth});  // "3" on sloth
    user()->setCurrentTsumi(T::Wrath);
    user()->setClearTsumi(T::Greed);
    StageSelectScene* s = open(Mode::Continue);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(badge(s, 3), "1");
    EXPECT_EQ(badge(s, 1), "2");
    EXPECT_EQ(badge(s, 4), "3");
    EXPECT_EQ(badge(s, 2), "-");
    EXPECT_FALSE(s->getBall(2)->isVisible());  // off the route in mode 3
    EXPECT_TRUE(s->getBall(4)->isVisible());
    EXPECT_FALSE(s->getBall(8)->isVisible());
    // A sin not yet cleared shows the "_empty" frame, even when it is the current one.
    EXPECT_EQ(face(s, 1), "ss_ball_1_empty.png");
    EXPECT_EQ(face(s, 3), "ss_ball_3.png");  // cleared: as the file has it
    auto* glow = dynamic_cast<pf::Sprite*>(s->getBall(1)->childByName("flash_ball"));
    ASSERT_NE(glow, nullptr);
    // The glow is a sprite on the ball with the ball's own frame, blended additively. Its opacity
    // rises from 100 to 200 in the first half second.
    EXPECT_EQ(glow->opacity(), 100);
    EXPECT_EQ(glow->blend(), pf::Blend::Additive);
    EXPECT_EQ(glow->shownFrame(), "ss_ball_1_empty.png");
    EXPECT_EQ(glow->position(), pf::Point(48, 48));
    seconds(0.5);
    EXPECT_EQ(glow->opacity(), 200);
    // Greed is on the route but not current, so it gets no glow.
    EXPECT_EQ(s->getBall(3)->childByName("flash_ball"), nullptr);

    // Mode 1 shows every sin.
    StageSelectScene* next = open(Mode::Next);
    EXPECT_TRUE(next->getBall(2)->isVisible());
}

TEST_F(StageSelectTest, TheFinalTrialShowsOnceTheSevenAreClearedAndAllClearTurnsTheModeToFour) {
    // The values 1 to 7 are the seven sins; FinalTrial is 8 and is left out here, so its ball
    // appears while the mode is still Garden.
    for (int n = 1; n <= 7; ++n) user()->setClearTsumi(static_cast<T>(n));
    StageSelectScene* s = open(Mode::Garden);
    EXPECT_TRUE(s->getBall(8)->isVisible());
    // The final trial breaks the numbering of the frames: ball 8 uses number 0.
    EXPECT_EQ(face(s, 8), "ss_ball_0.png");
    EXPECT_EQ(s->getMode(), Mode::Garden);

    // With the final trial cleared as well, a screen opened as Garden reports AllClear.
    user()->setClearTsumi(T::FinalTrial);
    s = open(Mode::Garden);
    EXPECT_EQ(s->getMode(), Mode::AllClear);
    // Opened from the garden, the warning stays although the mode changed.
    EXPECT_EQ(
        s->confirmText(T::Wrath),
        "「憤怒」\n\nに移動します\nよろしいですか？\n\n現在プレイ中のSTAGEの倒した数は\nリセットされます！\nご注意ください！");
    seconds(3.0);
    // The close and story buttons of the garden survive the change of mode too.
    EXPECT_TRUE(s->childByName("btn_close")->isVisible());
    EXPECT_TRUE(s->childByName("btn_story")->isVisible());
    // Opened as Next, the same sin is confirmed without the lines that warn of the reset.
    EXPECT_EQ(open(Mode::Next)->confirmText(T::Wrath), "「憤怒」\n\nに移動します\nよろしいですか？");
}

TEST_F(StageSelectTest, TapsWaitForTheTabletAndTheButtonsFollowTheMode) {
    struct Case {
        Mode mode;
        bool close, story, desc;
    };
    // The columns after the mode say whether the close button, the story button and the
    // description are visible once the entrance is over.
    const Case cases[] = {
        {Mode::Next, false, false, false},
        {Mode::Continue, false, false, true},
        {Mode::Garden, true, true, true},
    };
    route({T::Wrath});
    for (const Case& c : cases) {
        SCOPED_TRACE(StageSelectConst::modeName(c.mode));
        StageSelectScene* s = open(c.mode);
        // With the step made in open() this is 171 steps, just short of the 2.9 s entrance; five
        // more steps pass it. Status 1 means the entrance still runs and picks are refused, status
        // 2 that they are taken.
        step(170);  // 2.85 s
        s->onClickBall(s->getBall(2));
        EXPECT_EQ(dialogs(s).size(), 0u);
        EXPECT_EQ(s->getStatus(), 1);
        step(5);  // 2.93 s: 0.3 + 2.0 + 0.2 + 0.4
        EXPECT_EQ(s->getStatus(), 2);
        EXPECT_EQ(s->childByName("btn_close")->isVisible(), c.close);
        EXPECT_EQ(s->childByName("btn_story")->isVisible(), c.story);
        EXPECT_EQ(s->childByName("desc")->isVisible(), c.desc);
        EXPECT_EQ(s->childByName("stone")->childByName("flash")->opacity(), 255);
        EXPECT_EQ(s->childByName("stone")->position(), pf::Point(320, 520));
        s->onClickBall(s->getBall(1));  // on the route in mode 1: a click only
        // Wrath is on the route, so Next starts nothing and asks nothing, while the other two
        // modes ask before a replay.
        EXPECT_EQ(dialogs(s).size(), c.mode == Mode::Next ? 0u : 1u);
    }
}

TEST_F(StageSelectTest, TheFirstVisitGreetsWithThreeLinesBeforeAnyPick) {
    StageSelectScene* s = open(Mode::First);
    // Past the 2.9 s entrance, as the guide is looked up among the children of the screen next.
    seconds(3.0);
    TutorialFukidashiOverlayLayer* guide = nullptr;
    for (pf::Node* c : s->children())
        if (auto* g = dynamic_cast<TutorialFukidashiOverlayLayer*>(c)) guide = g;
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->z(), 5);
    seconds(1.1);
    EXPECT_EQ(guide->guide()->label()->string(), "神様、インストールありがとうございますぅ");
    tap();
    tap();
    EXPECT_EQ(guide->guide()->label()->string(), "まずは倒しに行く大罪を\n選択してくださいねぇ");
    // The last line is up, yet the status is still 1, so a ball cannot be picked while the guide
    // speaks.
    EXPECT_EQ(s->getStatus(), 1);
    tap();
    // The third tap starts the slide-out. The status is still 1 after 0.55 s and 2 after 0.65 s,
    // so picks open when the guide has gone and not at the tap.
    seconds(0.55);
    EXPECT_EQ(s->getStatus(), 1);  // still sliding out
    seconds(0.1);
    EXPECT_EQ(s->getStatus(), 2);
    EXPECT_FALSE(s->childByName("desc")->isVisible());
}

TEST_F(StageSelectTest, AFirstStartAddsTheSinToTheRouteAndGoesToTheBattle) {
    TutorialManager::getInstance()->setCurrentRoute(3);
    // A count other than 1, so that the reset to 1 by start() can be seen.
    user()->setCurrentEnemyCountInStage(7);
    StageSelectScene* s = open(Mode::First);
    s->start(T::Envy, StageSelectScene::Start::First);
    // Envy takes place 0 on the empty route, and the stage id is that place plus one.
    EXPECT_EQ(user()->getRouteTsumi(T::Envy), 0);
    EXPECT_EQ(user()->getCurrentStageId(), 1);
    EXPECT_EQ(user()->getCurrentTsumi(), T::Envy);
    EXPECT_EQ(user()->getCurrentSubStageId(), 1);
    EXPECT_EQ(user()->getCurrentEnemyCountInStage(), 1);
    EXPECT_EQ(TutorialManager::getInstance()->currentRoute(), 4);
    // A first start is not counted as a reincarnation; a new sin and a replay are.
    EXPECT_EQ(user()->getReincarnationCount(), 0);
    step();
    EXPECT_EQ(traced("scene.replace", "PlayScene"), 1);
    EXPECT_EQ(traced("story.open", ""), 0);
}

TEST_F(StageSelectTest, ANewSinTellsItsStoryOrMarksItReadWhenStoriesAreSkipped) {
    route({T::Wrath});
    // Both rounds use the same player, so the route grows: gluttony becomes the second sin with
    // stage 2, then greed the third with stage 3.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        user()->setIsStorySkip(skip);
        StageSelectScene* s = open(Mode::Garden);
        pf::Trace::instance().clear();
        const int before = user()->getReincarnationCount();
        s->start(skip ? T::Greed : T::Gluttony, StageSelectScene::Start::NewSin);
        // The second sin of the route plays stage 2, whose first story is 5; the third, 8.
        const int story = skip ? 8 : 5;
        EXPECT_EQ(user()->getCurrentStageId(), skip ? 3 : 2);
        EXPECT_EQ(user()->getReincarnationCount(), before + 1);
        EXPECT_EQ(traced("story.open", std::to_string(story) + " kFromBeforeStage"), skip ? 0 : 1);
        // A skipped story is marked as read by start() itself. One that is told has just been
        // opened here and is not read yet.
        EXPECT_EQ(StoryDataManager::getInstance()->alreadyReadStory(story), skip);
        step();
        // Both ways replace the whole stack, so no garden stays below the new scene.
        EXPECT_EQ(traced("scene.replace_all", skip ? "PlayScene" : "StoryScene"), 1);
        seconds(1.0);
    }
}

TEST_F(StageSelectTest, TheConfirmationStartsOnOkAndCancelOnlyCloses) {
    route({T::Wrath});
    StageSelectScene* s = open(Mode::Continue);
    seconds(3.0);
    s->onClickBall(s->getBall(1));
    ASSERT_EQ(dialogs(s).size(), 1u);
    dialogs(s)[0]->onNegative();
    seconds(0.5);
    EXPECT_EQ(dialogs(s).size(), 0u);
    // Cancelling leaves the count at 0, so the replay below is the one that brings it to 1.
    EXPECT_EQ(user()->getReincarnationCount(), 0);
    s->onClickBall(s->getBall(1));
    // The cancelled dialog is gone by now, so index 0 is the new one.
    dialogs(s)[0]->onPositive();
    EXPECT_EQ(user()->getReincarnationCount(), 1);
    EXPECT_EQ(user()->getCurrentStageId(), 1);
    step();
    EXPECT_EQ(traced("scene.replace", "PlayScene"), 1);

    // A ball name without a sin is ignored.
    seconds(1.0);
    StageSelectScene* again = open(Mode::Continue);
    ASSERT_NE(again, nullptr);
    // The entrance must be over, or the tap would be refused for that reason and the ball's name
    // would not be tested.
    seconds(3.0);
    auto* odd = pf::ui::Button::create();
    odd->setName("btn_ball_x");
    again->onClickBall(odd);
    EXPECT_EQ(dialogs(again).size(), 0u);
}

TEST_F(StageSelectTest, TheStoryListPushesThePickAndComesBackOpen) {
    StoryDataManager::getInstance()->setAlreadyReadStory(2);
    // With this scene below, the stack holds two while the stage select is open, and a pop has
    // somewhere to go.
    stage().replaceScene(pf::Scene::create());  // the garden below
    step();
    stage().pushScene(StageSelectScene::createScene(Mode::Garden));
    step();
    auto* s = screen<StageSelectScene>();
    seconds(3.0);
    s->onClickStory();
    // Status 3 means that the story list is open.
    EXPECT_EQ(s->getStatus(), 3);
    auto* list = dynamic_cast<StoryModalLayer*>(s->childByName("modal_container")->childByTag(107));
    ASSERT_NE(list, nullptr);
    seconds(0.5);
    pf::Trace::instance().clear();
    list->pick(2);
    seconds(0.6);
    EXPECT_EQ(traced("scene.push", "StoryScene"), 1);
    EXPECT_EQ(traced("story.open", "2 kFromStoryList"), 1);
    screen<StoryScene>()->onClickClose();
    seconds(1.2);
    // The same screen object is back with the same list in it: the story was pushed on top, so
    // nothing had to be built again.
    ASSERT_EQ(screen<StageSelectScene>(), s);
    EXPECT_EQ(s->getStatus(), 3);
    EXPECT_EQ(s->childByName("modal_container")->childByTag(107), list);

    // Entry 0 leads to the first opening instead of a story scene.
    list->pick(0);
    seconds(0.6);
    EXPECT_EQ(traced("scene.push", "Opening0Scene"), 1);
    stage().popScene();
    step();

    // The first close takes the list away and returns to status 2, with both scenes still on the
    // stack. The second, with no list open, pops the screen.
    s->onClickClose();  // closes only the list
    seconds(0.5);
    EXPECT_EQ(s->getStatus(), 2);
    EXPECT_EQ(s->childByName("modal_container")->childCount(), 0u);
    EXPECT_EQ(stage().sceneStack().size(), 2u);
    s->onClickClose();  // back to the garden
    seconds(0.6);
    EXPECT_EQ(stage().sceneStack().size(), 1u);
}

TEST_F(StageSelectTest, StartingFromTheGardenLeavesOnlyTheBattleOnTheStack) {
    route({T::Wrath});
    stage().replaceScene(pf::Scene::create());
    step();
    stage().pushScene(StageSelectScene::createScene(Mode::Garden));
    step();
    screen<StageSelectScene>()->start(T::Wrath, StageSelectScene::Start::Replay);
    seconds(0.6);
    // Replacing just the top scene would leave the garden under the battle and a stack of two.
    EXPECT_EQ(stage().sceneStack().size(), 1u);
    EXPECT_EQ(screen<pf::Node>()->className(), "PlayScene");
}

}  // namespace
}  // namespace story
