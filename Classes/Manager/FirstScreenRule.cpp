/*
 * Works out the first game screen, and the arguments it opens with, from the tutorial route and
 * the player's sins. next picks the screen, describe fills in its story or stage-select mode, and
 * answerSkipQuestion changes the state so that a later next answers differently.
 */
#include "Manager/FirstScreenRule.h"

#include "Core/Const.h"
#include "Core/ConstEnum.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "base/Value.h"

namespace FirstScreenRule {
namespace {

// The route the skip question's yes sets: the stage select of the first sin.
constexpr TutorialManager::Route kRouteStageSelect = 3;

}  // namespace

Next next() {
    const int route = TutorialManager::getInstance()->currentRoute();
    if (route <= 1) return Next::SkipStoryQuestion;
    if (route == 2) return Next::FirstStory;
    if (route == 3) return Next::StageSelectFirst;
    // Routes 4 to 6 and those above 12 match no route test and are decided by the player's sins
    // below.
    if (route >= 7 && route <= 12) return Next::Eden;
    UserDataManager* user = UserDataManager::getInstance();
    if (static_cast<int>(user->getCurrentTsumi()) != 0) return Next::Play;
    if (user->getRouteTeumiCount() > 0) return Next::StageSelectByRoute;
    return Next::StageSelect;
}

Choice describe(Next next) {
    Choice choice;
    choice.next = next;
    if (next == Next::FirstStory) choice.storyId = Const::OPENDING_ID_1 + 1;
    if (next == Next::StageSelectByRoute) {
        UserDataManager* user = UserDataManager::getInstance();
        // Next stands unless the loop meets an uncleared sin; a single one is enough for Continue.
        choice.mode = StageSelectMode::Next;
        for (const pf::Value& tsumi : user->getRouteAllTsumi()) {
            if (!user->isClearTsumi(static_cast<ConstEnum::Tsumi>(tsumi.toInt()))) {
                choice.mode = StageSelectMode::Continue;
                break;
            }
        }
    }
    return choice;
}

void answerSkipQuestion(bool skip) {
    if (!skip) return;
    UserDataManager::getInstance()->setIsStorySkip(true);
    StoryDataManager::getInstance()->setAlreadyReadStory(Const::OPENDING_ID_1 + 1);
    // Route 3 makes next answer StageSelectFirst.
    TutorialManager::getInstance()->setCurrentRoute(kRouteStageSelect);
}

}  // namespace FirstScreenRule
