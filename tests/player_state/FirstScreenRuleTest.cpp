// The first game screen after loading, decided from the player's state without a screen.
#include "Manager/FirstScreenRule.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TutorialManager.h"
#include "PlayerStateFixture.h"

namespace {

using FirstScreenRule::Next;
using player_test::PlayerStateTest;
using Mode = FirstScreenRule::StageSelectMode;

// Each row builds a player from nothing, lets next() choose the screen from the saved state, and
// hands that answer to describe() for the stage select mode and the story to open. Routes 0 and 1
// ask about skipping; at route 16 the sins on the route and those cleared decide.
TEST_F(PlayerStateTest, FirstScreenFollowsTheRouteAndTheBattlePosition) {
    struct Case {
        int route;
        int currentTsumi;
        std::vector<int> routeSins;
        std::vector<int> cleared;
        Next next;
        Mode mode;
        int storyId;
    };
    // In the last two rows sins 1 and 2 are on the route. With 2 still open the mode is Continue;
    // with both cleared it is Next.
    const Case cases[] = {
        {0, 0, {}, {}, Next::SkipStoryQuestion, Mode::First, 0},
        {1, 0, {}, {}, Next::SkipStoryQuestion, Mode::First, 0},
        {2, 0, {}, {}, Next::FirstStory, Mode::First, 2},
        {3, 1, {1}, {}, Next::StageSelectFirst, Mode::First, 0},
        {7, 1, {1}, {}, Next::Eden, Mode::First, 0},
        {12, 0, {}, {}, Next::Eden, Mode::First, 0},
        {4, 1, {1}, {}, Next::Play, Mode::First, 0},
        {13, 3, {3}, {}, Next::Play, Mode::First, 0},
        {16, 0, {}, {}, Next::StageSelect, Mode::First, 0},
        {16, 0, {1, 2}, {1}, Next::StageSelectByRoute, Mode::Continue, 0},
        {16, 0, {1, 2}, {1, 2}, Next::StageSelectByRoute, Mode::Next, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("route " + std::to_string(c.route) + " tsumi " + std::to_string(c.currentTsumi));
        // Sins are added to the player's route, so those of the row before have to be wiped first.
        if (UserDataManager::getInstance()->isSetup()) UserDataManager::getInstance()->resetData_debug();
        UserDataManager* user = setupPlayer();
        TutorialManager::getInstance()->setCurrentRoute(c.route);
        user->setCurrentTsumi(static_cast<ConstEnum::Tsumi>(c.currentTsumi));
        for (int s : c.routeSins) user->addRouteTsumi(static_cast<ConstEnum::Tsumi>(s));
        // Sets all eight sins to 0 before the row's own are marked cleared; the other way round
        // those marks would be lost.
        for (int s = 1; s <= 8; ++s) pf::KeyValueStore::instance().setInt("status_tsumi_" + std::to_string(s), 0);
        for (int s : c.cleared) user->setClearTsumi(static_cast<ConstEnum::Tsumi>(s));

        const Next next = FirstScreenRule::next();
        EXPECT_EQ(next, c.next);
        const FirstScreenRule::Choice choice = FirstScreenRule::describe(next);
        EXPECT_EQ(choice.mode, c.mode);
        EXPECT_EQ(choice.storyId, c.storyId);
    }
}

TEST_F(PlayerStateTest, TheSkipAnswerSetsTheSkipTheFirstStoryAndTheRouteOnlyOnYes) {
    // Both answers start at route 1. Yes moves it to 3, which skips the first story that route 2
    // would show; no leaves the route alone.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        if (UserDataManager::getInstance()->isSetup()) UserDataManager::getInstance()->resetData_debug();
        UserDataManager* user = setupPlayer();
        // Removed so that a true read below can come from the answer alone.
        pf::KeyValueStore::instance().remove("already_read_story_2");
        TutorialManager::getInstance()->setCurrentRoute(1);
        FirstScreenRule::answerSkipQuestion(skip);
        EXPECT_EQ(user->isStorySkip(), skip);
        EXPECT_EQ(pf::KeyValueStore::instance().getBool("already_read_story_2"), skip);
        EXPECT_EQ(TutorialManager::getInstance()->currentRoute(), skip ? 3 : 1);
    }
}

}  // namespace
