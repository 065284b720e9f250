/*
 * Reads story scripts into lines and keeps a read flag per story. Scripts go through the base
 * loader and table reader under the name from fileName, while the flags live in the key-value
 * store, so reading a script does not mark it as read: that takes a call to setAlreadyReadStory.
 */
#include "Manager/StoryDataManager.h"

#include "Manager/SaveStore.h"
#include "Manager/UserDataKey.h"
#include "store/KeyValueStore.h"

namespace {

// Shared by the getter and the setter, so both address the same flag for an id.
std::string readFlagKey(int id) {
    return SaveStore::key(UserDataKey::AlreadyReadStory, id);
}

}  // namespace

StoryDataManager::StoryDataManager() {
    useLocal = true;
}

const JsonSchema& StoryDataManager::rowSchema() {
    // A line needs its text; a missing speaker, side or picture reads as 0 / "".
    static const JsonSchema schema = {
        {"text", JsonSchema::Kind::String},
    };
    return schema;
}

std::string StoryDataManager::fileName(int id) {
    return "s" + std::to_string(id);
}

void StoryDataManager::load(int id, const std::function<void()>& onSuccess,
                            const std::function<void()>& onFailure) const {
    _load("story/story_" + std::to_string(id) + ".json", fileName(id), onSuccess, onFailure, rowSchema());
}

StoryData StoryDataManager::convert(const JsonRow& row) const {
    // Only the value 1 puts the speaker on the left; any other number reads as false.
    return StoryData(row.getString("name"), static_cast<ConstEnum::StoryChara>(row.getInt("chara_id")),
                     row.getString("text"), row.getInt("is_left") == 1, row.getInt("bg"),
                     row.getInt("chara_animation_id"));
}

std::vector<StoryData> StoryDataManager::getStories(int id) const {
    std::vector<StoryData> out;
    const JsonTable table = readTable(fileName(id), rowSchema());
    for (const JsonRow& row : table.rows()) {
        out.push_back(convert(row));
    }
    return out;
}

bool StoryDataManager::alreadyReadStory(int id) const {
    // A story with no stored flag counts as unread.
    return pf::KeyValueStore::instance().getBool(readFlagKey(id), false);
}

void StoryDataManager::setAlreadyReadStory(int id) const {
    pf::KeyValueStore& store = pf::KeyValueStore::instance();
    store.setBool(readFlagKey(id), true);
    // Flushes with each flag set, not leaving it to a later save.
    SaveStore::flush();
}
