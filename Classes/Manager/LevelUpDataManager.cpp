/*
 * Keeps two integers per machine slot in the save store, a status and a life id, and works out
 * waits by joining that id with the player's record and the level table. Each setter flushes its
 * own write, so the larger operations here are chains of small writes whose order matters. A slot
 * with nothing saved reads as locked and holding life -1. The two list functions read the same
 * slots but differ in which ones they report.
 */
#include "Manager/LevelUpDataManager.h"

#include <limits>
#include <string>

#include "Core/Const.h"
#include "Manager/PlayerTables.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "store/KeyValueStore.h"

namespace {

struct Wait {
    double elapsed;
    double rest;
};

// The rest goes negative once the wait is over: 300 seconds required and 310 elapsed give -10, so
// callers test the sign.
Wait waitOf(int charaId) {
    const CharaData r = UserDataManager::getInstance()->getCharaData(charaId);
    const double required = PlayerTables::lifeLevel(r.charaLevel).requireLevelupTime;
    const double elapsed = SaveStore::elapsedSince(r.startTimeLevelUp);
    return {elapsed, required - elapsed};
}

// Converting a double beyond int's range is undefined, hence the cap. The fraction is dropped, so
// 59.9 becomes 59.
int wholeSeconds(double s) {
    return s >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(s);
}

}  // namespace

int LevelUpDataManager::getStatus(int slot) {
    return SaveStore::store().getInt(SaveStore::key(UserDataKey::LevelUpMachineStatus, slot), LevelUpDataConst::Lock);
}

void LevelUpDataManager::setStatus(int slot, LevelUpDataConst::Status status) {
    SaveStore::store().setInt(SaveStore::key(UserDataKey::LevelUpMachineStatus, slot), status);
    SaveStore::flush();
}

int LevelUpDataManager::getLevelUpChara(int slot) {
    return SaveStore::store().getInt(SaveStore::key(UserDataKey::LevelUpMachineCharaId, slot), -1);
}

void LevelUpDataManager::setLevelUpChara(int slot, int charaId) {
    // Storing any id, even -1, marks the slot as working.
    setStatus(slot, LevelUpDataConst::Working);
    SaveStore::store().setInt(SaveStore::key(UserDataKey::LevelUpMachineCharaId, slot), charaId);
    SaveStore::flush();
}

void LevelUpDataManager::empty(int slot) {
    setLevelUpChara(slot, -1);
    // Must come after setLevelUpChara, which sets Working; the other way round the slot would stay
    // working with no life.
    setStatus(slot, LevelUpDataConst::Empty);
}

void LevelUpDataManager::unlock(int slot) {
    empty(slot);
}

void LevelUpDataManager::setComplate(int slot) {
    setStatus(slot, LevelUpDataConst::Done);
}

// Does not look at the slot's present state; MachineRule::start checks it before calling.
void LevelUpDataManager::start(int slot, int charaId) {
    setLevelUpChara(slot, charaId);
    UserDataManager::getInstance()->startCharaLevelUp(charaId);
}

void LevelUpDataManager::shortening(int charaId, int64_t startTime) {
    UserDataManager::getInstance()->shorteningCharaLevel(charaId, startTime);
}

bool LevelUpDataManager::canSetChara(int /*unused*/) {
    for (int slot = 0; slot < LevelUpDataConst::MaxCount; ++slot) {
        if (getStatus(slot) == LevelUpDataConst::Empty) {
            return true;
        }
    }
    return false;
}

// Skipped slots leave no entry, so an index in the result is not a slot number.
std::vector<int> LevelUpDataManager::getRestSecondCharaLevelUp() {
    std::vector<int> out;
    for (int slot = 0; slot < LevelUpDataConst::MaxCount; ++slot) {
        const int charaId = getLevelUpChara(slot);
        if (getStatus(slot) != LevelUpDataConst::Working || charaId <= Const::NULL_CHARA_ID) {
            continue;
        }
        const Wait w = waitOf(charaId);
        if (w.elapsed > 0 && w.rest > 0) {
            out.push_back(wholeSeconds(w.rest));
        }
    }
    return out;
}

// Entry i belongs to slot i. A done slot, a working one with 90.7 seconds left and an empty one
// give -1, 90, 0.
std::vector<int> LevelUpDataManager::getRestSecondCharaLevelUpForBatch() {
    std::vector<int> out;
    for (int slot = 0; slot < LevelUpDataConst::MaxCount; ++slot) {
        const int status = getStatus(slot);
        const int charaId = getLevelUpChara(slot);
        if (status == LevelUpDataConst::Done) {
            out.push_back(-1);
        } else if (status == LevelUpDataConst::Working && charaId > Const::NULL_CHARA_ID) {
            const Wait w = waitOf(charaId);
            // Tested before the rest, so a start time not yet in the past shows as 0 and not as a
            // full wait.
            if (w.elapsed <= 0) {
                out.push_back(0);
            } else if (w.rest > 0) {
                out.push_back(wholeSeconds(w.rest));
            } else {
                out.push_back(-1);
            }
        } else {
            out.push_back(0);
        }
    }
    return out;
}
