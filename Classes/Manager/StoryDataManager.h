#pragma once
// The story scripts (one shipped file per story) and the player's story-read flags.

#include <functional>
#include <string>
#include <vector>

#include "Manager/BaseLoadDataManager.h"
#include "Manager/StoryData.h"
#include "Manager/UserDataKey.h"
#include "Template/TemplateSingleton.h"

namespace StoryDataKey {
inline const std::string& AlreadyReadStory = UserDataKey::AlreadyReadStory;
}

class StoryDataManager : public Singleton<StoryDataManager>, public BaseLoadDataManager {
public:
    StoryDataManager();

    // The two-callback load is the base's (it does nothing): stories load one by one.
    using BaseLoadDataManager::load;
    // Fetches "story/story_<id>.json" into a copy of "s<id>" in the writable directory,
    // which then takes precedence over the shipped script.
    void load(int id, const std::function<void()>& onSuccess, const std::function<void()>& onFailure) const;

    // The lines of a story in file order; empty for a story without a (readable) file.
    std::vector<StoryData> getStories(int id) const;
    StoryData convert(const JsonRow& row) const;

    bool alreadyReadStory(int id) const;
    void setAlreadyReadStory(int id) const;

    static std::string fileName(int id);  // "s<id>"
    static const JsonSchema& rowSchema();
};
