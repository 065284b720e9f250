#include "Manager/TutorialManager.h"

#include <algorithm>
#include <string>

#include "Manager/SaveStore.h"
#include "Manager/UserDataKey.h"
#include "store/KeyValueStore.h"

TutorialManager::TutorialManager() = default;
TutorialManager::~TutorialManager() = default;

int TutorialManager::currentRoute() const {
    // A damaged or hand-edited save never sends the player outside the route: below the first
    // step reads as the first (as after the debug reset), above the last as finished.
    return std::clamp(SaveStore::store().getInt(UserDataKey::TutorialRoute, 1), 1, static_cast<int>(RouteEnd));
}

void TutorialManager::setCurrentRoute(Route route) {
    SaveStore::store().setInt(UserDataKey::TutorialRoute, route);
    SaveStore::flush();
}

void TutorialManager::nextRoute() {
    // From the stored value, so the step after the debug reset's 0 is the first one.
    const int stored =
        std::clamp(SaveStore::store().getInt(UserDataKey::TutorialRoute, 1), 0, static_cast<int>(RouteEnd));
    setCurrentRoute(std::min(stored + 1, static_cast<int>(RouteEnd)));
}

int TutorialManager::getExtraStatus(Extra extra) const {
    const int status = SaveStore::store().getInt(SaveStore::key(UserDataKey::TutorialExtraStatus, extra), NotStarted);
    return status == Doing || status == Done ? status : NotStarted;
}

bool TutorialManager::doingExtraStatus(Extra extra) const {
    return getExtraStatus(extra) == Doing;
}
bool TutorialManager::doneExtraStatus(Extra extra) const {
    return getExtraStatus(extra) == Done;
}

void TutorialManager::setDoingExtraStatus(Extra extra) {
    SaveStore::store().setInt(SaveStore::key(UserDataKey::TutorialExtraStatus, extra), Doing);
    SaveStore::flush();
}

void TutorialManager::setDoneExtraStatus(Extra extra) {
    SaveStore::store().setInt(SaveStore::key(UserDataKey::TutorialExtraStatus, extra), Done);
    SaveStore::flush();
}

void TutorialManager::debug_allEnd() {
    auto& s = SaveStore::store();
    s.setInt(UserDataKey::TutorialRoute, RouteEnd);
    for (int extra = 0; extra < ExtraCount; ++extra) {
        s.setInt(SaveStore::key(UserDataKey::TutorialExtraStatus, extra), Done);
    }
    SaveStore::flush();
}

void TutorialManager::debug_reset() {
    auto& s = SaveStore::store();
    s.setInt(UserDataKey::TutorialRoute, 0);
    for (int extra = 0; extra < ExtraCount; ++extra) {
        s.setInt(SaveStore::key(UserDataKey::TutorialExtraStatus, extra), NotStarted);
    }
    SaveStore::flush();
}
