// Navigator: the one way between screens. Each function builds the engine scene that opens a
// screen, for the caller to run with the transition it wants (UtilTransition::fade or
// pushFade, or a plain replace); null when the screen's file cannot be built. A screen leaves
// through these, never through another screen's header, and each screen's folder defines the
// entries into its own screens (NavigatorBattle.cpp, NavigatorGarden.cpp ...).
#pragma once

#include <vector>

#include "Battle/StageSelectConst.h"
#include "Story/StoryConst.h"

namespace pf {
class Scene;
}

namespace Navigator {

pf::Scene* toBattle();
pf::Scene* toStageSelect(StageSelectConst::Mode mode);
pf::Scene* toGarden();
// The egg-drawing scene of a draw: the lives drawn and, for each, whether it was owned.
pf::Scene* toGachaDraw(const std::vector<int>& ids, const std::vector<bool>& duplicates);
pf::Scene* toStory(int storyId, StoryFrom::kFrom from);
pf::Scene* toOpening(OpeningFrom::kFrom from);
pf::Scene* toTitle();
pf::Scene* toLoading();

}  // namespace Navigator
