// FirstSceneChoice: the screens the loading screen can lead to, made with the arguments it
// hands them. Each factory records the chosen screen and its arguments on the trace
// ("scene.choice"), so a run shows which one was picked.
#pragma once

#include <string>

#include "Battle/StageSelectConst.h"
#include "Framework/Navigator.h"

namespace pf {
class Scene;
}

namespace FirstSceneChoice {

pf::Scene* playScene();
pf::Scene* edenScene();
pf::Scene* stageSelectScene(StageSelectConst::Mode mode);
pf::Scene* storyScene(int storyId, StoryFrom::kFrom from);
// The first story of the game (the one after the second opening).
pf::Scene* storySceneWithFirstStory(StoryFrom::kFrom from);
pf::Scene* opening0Scene(OpeningFrom::kFrom from);

// The text recorded for a choice, e.g. "StageSelectScene(Mode::First)".
std::string lastChoice();

}  // namespace FirstSceneChoice
