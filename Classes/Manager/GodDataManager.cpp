/*
 * Keeps god-ability levels in a list that mirrors the save store. setup() fills the list from the
 * store; after that reads come from memory, while each accepted write goes to the store first and
 * then to the list. Until setup() has run the list is empty and reads fall through to the store.
 */
#include "Manager/GodDataManager.h"

#include "Manager/SaveStore.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "store/KeyValueStore.h"

namespace {

bool inRange(int type) {
    return type >= 0 && type < GodDataManager::kAbilityCount;
}

int savedLevel(int type) {
    return SaveStore::store().getInt(SaveStore::key(GodDataKey::AbilityLevel, type), 1);
}

}  // namespace

GodDataManager::GodDataManager() = default;
GodDataManager::~GodDataManager() = default;

void GodDataManager::setup() {
    // Emptied first so that a second setup() replaces the levels instead of appending another
    // eleven.
    _levels.clear();
    for (int type = 0; type < kAbilityCount; ++type) {
        _levels.push_back(savedLevel(type));
    }
}

int GodDataManager::getAbilityLevel(ConstEnum::GodAbilityType type) const {
    const int index = static_cast<int>(type);
    if (!inRange(index)) {
        pf::warn("god_ability_type", std::to_string(index));
        return 1;
    }
    // The value read here is not cached, so the list stays empty until setup() fills it in index
    // order.
    if (static_cast<size_t>(index) >= _levels.size()) {
        return savedLevel(index);
    }
    return _levels[static_cast<size_t>(index)];
}

void GodDataManager::setAbilityLevel(ConstEnum::GodAbilityType type, int level) {
    const int index = static_cast<int>(type);
    if (!inRange(index)) {
        pf::warn("god_ability_type", std::to_string(index));
        return;
    }
    SaveStore::store().setInt(SaveStore::key(GodDataKey::AbilityLevel, index), level);
    SaveStore::flush();
    // Before setup() there is no slot to update; setup() will read the level just stored.
    if (static_cast<size_t>(index) < _levels.size()) {
        _levels[static_cast<size_t>(index)] = level;
    }
}

void GodDataManager::incrementAbilityLevel(ConstEnum::GodAbilityType type) {
    setAbilityLevel(type, SaveStore::saturatingAdd(getAbilityLevel(type), 1));
}
