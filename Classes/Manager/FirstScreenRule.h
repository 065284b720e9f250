#pragma once
// Which game screen follows the loading screen, decided from the player's state alone:
// the tutorial route, the sin being played and the sins taken on the route. The loading
// screen builds what this answers; nothing here knows a screen class.

namespace FirstScreenRule {

// The first game screen (the loading screen's `NextScene`).
enum class Next : int {
    Play = 0,
    Eden = 1,
    StageSelect = 2,
    StageSelectByRoute = 3,
    SkipStoryQuestion = 4,
    FirstStory = 5,
    StageSelectFirst = 6,
};

// How the stage select opens after loading.
enum class StageSelectMode { First, Continue, Next };

// Where a story shown after loading was reached from.
enum class StoryOrigin { Opening };

struct Choice {
    Next next = Next::SkipStoryQuestion;
    StageSelectMode mode = StageSelectMode::First;  // the stage-select screens
    int storyId = 0;                                // FirstStory
    StoryOrigin origin = StoryOrigin::Opening;      // FirstStory
};

// Route 1 or less: the skip question; 2: the first story; 3: the stage select (first);
// 7 to 12: the garden; otherwise the battle while a sin is played, else the stage select
// by the route (when the route holds sins) or from the first stage.
Next next();

// What `next` leads to, with its arguments. For StageSelectByRoute the mode is Continue
// while a sin taken on the route is uncleared, else Next.
Choice describe(Next next);

// The answer to the story-skip question. Yes: story skip on, the first story read, the
// route at the stage select. No changes nothing (the openings follow).
void answerSkipQuestion(bool skip);

}  // namespace FirstScreenRule
