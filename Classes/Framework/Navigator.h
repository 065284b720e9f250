// Navigator: the one way between screens. Each function builds the engine scene that opens a
// screen, for the caller to run with the transition it wants (UtilTransition::fade or
// pushFade, or a plain replace); null when the screen's file cannot be built. A screen leaves
// through these, never through another screen's header, and each screen's folder defines the
// entries into its own screens (NavigatorBattle.cpp, NavigatorGarden.cpp ...).
#pragma once

#include <vector>

namespace pf {
class Scene;
}

// The modes the stage select opens in (StageSelectConst.h, beside the stage select).
namespace StageSelectConst {
enum class Mode : int;
}

// Where a story or an opening was started, and so where it leads afterwards. The story and
// opening screens carry these as StoryScene::kFrom and BaseOpeningScene::kFrom.
struct StoryFrom {
    // Where a story was started, and so where it leads afterwards.
    enum kFrom : int {
        kFromOpening = 0,
        kFromBeforeStage = 1,
        kFromAfterStage = 2,
        kFromFinalStage = 3,
        kFromEnding = 4,
        kFromStoryList = 5,
    };
    // "kFromOpening" and so on, for logs and traces.
    static const char* fromName(kFrom from) {
        switch (from) {
            case kFromOpening:
                return "kFromOpening";
            case kFromBeforeStage:
                return "kFromBeforeStage";
            case kFromAfterStage:
                return "kFromAfterStage";
            case kFromFinalStage:
                return "kFromFinalStage";
            case kFromEnding:
                return "kFromEnding";
            case kFromStoryList:
                return "kFromStoryList";
        }
        return "kFrom?";
    }
};

struct OpeningFrom {
    // Where an opening was started: the first run of a new player, or the story list.
    enum kFrom : int { kFromFirstRun = 0, kFromStoryList = 1 };
    static const char* fromName(kFrom from) {
        switch (from) {
            case kFromFirstRun:
                return "kFromFirstRun";
            case kFromStoryList:
                return "kFromStoryList";
        }
        return "kFrom?";
    }
};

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
