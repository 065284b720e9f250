// FirstSceneChoice: the screens the loading screen can lead to, made with the arguments it
// hands them. The screens themselves are still their least forms; until they take these
// arguments, each factory records the chosen screen and its arguments on the trace
// ("scene.choice"), so a run shows which one was picked.
#pragma once

#include <string>

namespace pf {
class Scene;
}

namespace FirstSceneChoice {
// How the stage select is opened (the stage select's own modes, by the same numbers; kept
// here until that screen takes them, so the two never collide).
enum class Mode : int { First = 0, Next = 1, Garden = 2, Continue = 3, AllClear = 4 };
const char* modeName(Mode mode);
}  // namespace FirstSceneChoice

namespace StoryFrom {
// Where a story was started, and so where it leads afterwards.
enum kFrom : int {
    kFromOpening = 0,
    kFromBeforeStage = 1,
    kFromAfterStage = 2,
    kFromFinalStage = 3,
    kFromEnding = 4,
    kFromStoryList = 5,
};
const char* fromName(kFrom from);
}  // namespace StoryFrom

namespace OpeningFrom {
// Where an opening was started.
enum kFrom : int { kFromFirstRun = 0, kFromStoryList = 1 };
const char* fromName(kFrom from);
}  // namespace OpeningFrom

namespace FirstSceneChoice {

pf::Scene* playScene();
pf::Scene* edenScene();
pf::Scene* stageSelectScene(Mode mode);
pf::Scene* storyScene(int storyId, StoryFrom::kFrom from);
// The first story of the game (the one after the second opening).
pf::Scene* storySceneWithFirstStory(StoryFrom::kFrom from);
pf::Scene* opening0Scene(OpeningFrom::kFrom from);

// The text recorded for a choice, e.g. "StageSelectScene(Mode::First)".
std::string lastChoice();

}  // namespace FirstSceneChoice
