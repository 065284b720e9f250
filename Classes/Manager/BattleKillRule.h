// A beaten enemy: what the kill pays, how it moves the player on through the stage, and what
// follows once the enemy has died (the next enemy, a story, the clear overlay, the stage
// select). The battle screen asks, animates and navigates; the rules and the saves are here.
#pragma once

#include <string>
#include <vector>

#include "Core/ConstEnum.h"
#include "Manager/StageTableData.h"

struct EnemyData;

namespace BattleKillRule {

// The diamonds of a kill for a roll drawn uniformly in [0, 100): a drop when roll < rate (so
// a rate of 100 always drops and 0 never does), the drop grown by `growth` (drop × (growth
// + 1), truncated; never below 0).
int diamonds(int drop, float rate, float roll, float growth);
// The same with the growth of god ability 6 at the player's level.
int diamonds(int drop, float rate, float roll);

// Where the player stood when the enemy fell, read before the kill moved anything: what
// follows is decided from it.
struct Place {
    ConstEnum::Tsumi tsumi = ConstEnum::Tsumi::None;
    int stage = 0;
    int subStage = 0;
    int count = 0;
    StageTableData row;
    int routeIndex = -1;
    int routeLength = 0;
    ConstEnum::EnemyType type = ConstEnum::EnemyType::Normal;
    bool bossLost = false;
};

struct Outcome {
    int coins = 0;                // the enemy's coin drop; 0 pays nothing
    bool coinCapReached = false;  // some of the coins were lost to the god level's cap
    int diamonds = 0;             // the diamonds the roll drew, granted with the rest
    bool newFurthest = false;     // the kill's place is the furthest the player has reached
    int lostBossKills = 0;        // kills while the boss is lost, this one included
    Place place;
};

// Pays the kill and moves the player on, in one store transaction: the enemy's saved hit
// points cleared, the daily enemy count, the coins (within the cap), the diamonds (no event:
// the screen shows them once they have flown to the header), the furthest point,
// and the progress (the sin cleared for its boss; else, unless the boss is lost, the next
// enemy and after a mid-boss the next sub-stage). `lostBossKills` counts the kills made
// while the boss waits behind its button before this one.
Outcome resolve(const EnemyData& enemy, float diamondRoll, int lostBossKills);

// Where a kill leads away from the battle.
enum class Leave {
    StoryBeforeStage,
    StoryAfterStage,
    StoryFinalStage,
    StoryEnding,
    StageSelectNext,
    StageSelectContinue
};
struct Destination {
    Leave leave = Leave::StageSelectNext;
    int storyId = -1;  // the story of the Story* destinations
};

struct Next {
    enum class Kind {
        NextEnemy,       // the next enemy comes out
        TutorialStep,    // the tutorial takes over; no next enemy
        ClearThenStory,  // the clear overlay, then `story` (the story before the next stage)
        SinCleared,      // the clear overlay; its tap asks afterClear() where to go
    };
    Kind kind = Kind::NextEnemy;
    bool advanceTutorial = false;      // the tutorial moves on a step first
    std::vector<std::string> banners;  // information banners, in order, before the next enemy
    bool allowRare = true;             // the next enemy may be the rare one (and bring the present box)
    Destination story;
};

// What follows once the enemy has died, at tutorial route `tutorialRoute`. With stories
// skipped, an unread story before the next stage is marked read here.
Next next(const Place& at, int tutorialRoute);

// Where the tap on the clear overlay of a sin's boss leads; with stories skipped the story of
// the newest sin is marked read here instead of being played.
Destination afterClear(const Place& at);

}  // namespace BattleKillRule
