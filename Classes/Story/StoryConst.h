// StoryConst: where a story or an opening was started, and so where it leads afterwards.
// The story and opening screens carry these as StoryScene::kFrom and BaseOpeningScene::kFrom;
// the screens that open them name them here, without the story screens' headers.
#pragma once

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
            case kFromOpening: return "kFromOpening";
            case kFromBeforeStage: return "kFromBeforeStage";
            case kFromAfterStage: return "kFromAfterStage";
            case kFromFinalStage: return "kFromFinalStage";
            case kFromEnding: return "kFromEnding";
            case kFromStoryList: return "kFromStoryList";
        }
        return "kFrom?";
    }
};

struct OpeningFrom {
    // Where an opening was started: the first run of a new player, or the story list.
    enum kFrom : int { kFromFirstRun = 0, kFromStoryList = 1 };
    static const char* fromName(kFrom from) {
        switch (from) {
            case kFromFirstRun: return "kFromFirstRun";
            case kFromStoryList: return "kFromStoryList";
        }
        return "kFrom?";
    }
};
