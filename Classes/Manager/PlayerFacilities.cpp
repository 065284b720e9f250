/*
 * Saves and reads the level and the construction state of three facilities through one table of
 * save keys. Levels are served from the cache in UserData, which load fills and setLevel keeps
 * equal to the store, while status and start time are read from the store at each call. A
 * construction goes through startConstruction, markBuilt and finishConstruction, and the raise of
 * the level is a separate call. restSeconds works from the start time and the table row of the
 * current level.
 */
#include "Manager/PlayerFacilities.h"

#include <iterator>
#include <limits>

#include "Manager/PlayerSave.h"
#include "Manager/PlayerTables.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataNotification.h"

using PlayerSave::kv;

namespace {

// In the order of Facility. Built on first use: the keys are strings of other headers.
const FacilitySave* rules() {
    // rule() indexes by the number of the Facility, so the rows must stay in enum order; the
    // assert below checks only how many there are.
    static const FacilitySave table[] = {
        {Facility::Farm, UserDataKey::FarmLevel, UserDataKey::FarmConstructionStatus, UserDataKey::FarmConstructionTime,
         "", &UserData::farmLevel},
        {Facility::Fridge, UserDataKey::FridgeLevel, UserDataKey::FridgeConstructionStatus,
         UserDataKey::FridgeConstructionTime, UserDataNotification::DidChangeFridgeLevel, &UserData::fridgeLevel},
        {Facility::Trainer, UserDataKey::TrainerLevel, UserDataKey::TrainerConstructionStatus,
         UserDataKey::TrainerConstructionTime, "", &UserData::trainerLevel},
    };
    static_assert(std::size(table) == static_cast<size_t>(Facility::Trainer) + 1);
    return table;
}

constexpr size_t kFacilities = static_cast<size_t>(Facility::Trainer) + 1;

PlayerTables::FacilityRow row(Facility facility, int level) {
    switch (facility) {
        case Facility::Farm:
            return PlayerTables::farm(level);
        case Facility::Fridge:
            return PlayerTables::fridge(level);
        case Facility::Trainer:
            break;
    }
    // The trainer is handled after the switch, so the function returns a row for whatever value it
    // is given.
    return PlayerTables::trainer(level);
}

}  // namespace

const FacilitySave& PlayerFacilities::rule(Facility facility) {
    return rules()[static_cast<size_t>(facility)];
}

void PlayerFacilities::load() {
    for (size_t i = 0; i < kFacilities; ++i) {
        const FacilitySave& r = rules()[i];
        // A facility without a saved level starts at 1.
        data_.*r.cachedLevel = kv().getInt(r.levelKey, 1);
    }
}

int PlayerFacilities::level(Facility facility) const {
    return data_.*rule(facility).cachedLevel;
}

// The level is taken as given, with no range check. Cache and store both hold it before the event
// goes out, so a listener reads the new level from either.
void PlayerFacilities::setLevel(Facility facility, int level) {
    const FacilitySave& r = rule(facility);
    data_.*r.cachedLevel = level;
    PlayerSave::saveInt(r.levelKey, level);
    if (!r.levelEvent.empty()) {
        PlayerSave::announce(r.levelEvent);
    }
}

void PlayerFacilities::incrementLevel(Facility facility) {
    // Counts up from the cached level, so load must have run first, or the saved level would be
    // overwritten from a wrong start.
    setLevel(facility, SaveStore::saturatingAdd(level(facility), 1));
}

int PlayerFacilities::status(Facility facility) const {
    return kv().getInt(rule(facility).statusKey, NotBuilding);
}

bool PlayerFacilities::isConstruction(Facility facility) const {
    // Built counts as construction too, so this stays true until finishConstruction resets the
    // status.
    return status(facility) != NotBuilding;
}

int64_t PlayerFacilities::startTime(Facility facility) const {
    return PlayerSave::readTime(rule(facility).timeKey);
}

void PlayerFacilities::startConstruction(Facility facility) {
    const FacilitySave& r = rule(facility);
    // The time is stored as a double, which holds whole numbers exactly up to 2 to the power of
    // 53.
    kv().setDouble(r.timeKey, static_cast<double>(SaveStore::now()));
    kv().setInt(r.statusKey, Building);
    SaveStore::flush();
}

void PlayerFacilities::markBuilt(Facility facility) {
    // The start time stays in place, so restSeconds goes on measuring this construction until
    // finishConstruction clears it.
    PlayerSave::saveInt(rule(facility).statusKey, Built);
}

void PlayerFacilities::finishConstruction(Facility facility) {
    const FacilitySave& r = rule(facility);
    // restSeconds looks at the start time and not at the status, so resetting the status alone
    // would leave it counting.
    kv().setDouble(r.timeKey, 0.0);
    kv().setInt(r.statusKey, NotBuilding);
    SaveStore::flush();
}

int PlayerFacilities::restSeconds(Facility facility) const {
    const int64_t start = startTime(facility);
    if (start == 0) {
        return 0;
    }
    // The row of the current level holds the time needed to leave that level, so the level must
    // not be raised before the construction is finished.
    const float required = row(facility, level(facility)).requireLevelupTime;
    const double elapsed = SaveStore::elapsedSince(start);
    if (elapsed <= 0) {
        return -1;
    }
    const double rest = static_cast<double>(required) - elapsed;
    if (rest > 0) {
        // The limit is tested before the cast because converting a double too large for int is
        // undefined. The cast drops the fraction: 600 required and 250.5 elapsed leave 349.5,
        // returned as 349.
        return rest >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(rest);
    }
    return -1;
}
