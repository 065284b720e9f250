// BaseOpeningScene: what the two openings share. Their own play lives in the subclasses.
#pragma once

#include "Framework/BaseScene.h"

class BaseOpeningScene : public BaseScene {
public:
    // Where an opening was started: the first run of a new player, or the story list.
    enum kFrom : int { kFromFirstRun = 0, kFromStoryList = 1 };
    static const char* fromName(kFrom from) {
        switch (from) {
            case kFromFirstRun: return "kFromFirstRun";
            case kFromStoryList: return "kFromStoryList";
        }
        return "kFrom?";
    }

    bool init() override { return BaseScene::init(); }

    void setFrom(kFrom from) { from_ = from; }
    kFrom getFrom() const { return from_; }

protected:
    BaseOpeningScene() = default;
    ~BaseOpeningScene() override = default;

    kFrom from_ = kFromFirstRun;
};
