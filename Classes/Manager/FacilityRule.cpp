/*
 * Runs the construction cycle of the garden's facilities on top of the player's saved state.
 * upgrade() prices the next level, start() moves a facility out of None, and complete() raises the
 * level and returns it to None. Payment is not taken here, so the caller has to handle it around
 * start().
 */
#include "Manager/FacilityRule.h"

#include <string>

#include "Manager/FarmLevelDataManager.h"
#include "Manager/FridgeLevelDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/TrainerLevelDataManager.h"
#include "Manager/UserDataManager.h"
#include "base/Log.h"

namespace FacilityRule {

namespace {

// The player state keys its facilities by its own enum; the garden's level-up type names
// the same three.
Facility facility(Type type) {
    // Trainer leaves the switch and shares the final return, so a value outside the enum is also
    // treated as the trainer.
    switch (type) {
        case Type::Farm:
            return Facility::Farm;
        case Type::Fridge:
            return Facility::Fridge;
        case Type::Trainer:
            break;
    }
    return Facility::Trainer;
}

const char* name(Type type) {
    switch (type) {
        case Type::Farm:
            return "farm";
        case Type::Fridge:
            return "fridge";
        case Type::Trainer:
            break;
    }
    return "trainer";
}

PlayerFacilities& facilities() {
    return UserDataManager::getInstance()->facilities();
}

}  // namespace

int construction(Type type) {
    return facilities().status(facility(type));
}
int64_t startTime(Type type) {
    return facilities().startTime(facility(type));
}
int level(Type type) {
    return facilities().level(facility(type));
}

// The row is looked up by the current level, not the next: at level 3, row 3 holds the cost of
// reaching 4. After complete() the same call therefore quotes the following step.
Upgrade upgrade(Type type) {
    switch (type) {
        case Type::Farm: {
            const FarmLevelData row = FarmLevelDataManager::getInstance()->getData(level(type));
            return {{row.requireLevelupCoin, 0, 0}, row.requireLevelupTime};
        }
        case Type::Fridge: {
            const FridgeLevelData row = FridgeLevelDataManager::getInstance()->getData(level(type));
            return {{row.requireLevelupCoin, row.requireLevelupApple, 0}, row.requireLevelupTime};
        }
        case Type::Trainer:
            break;
    }
    const TrainerLevelData row = TrainerLevelDataManager::getInstance()->getData(level(type));
    return {{row.requireLevelupCoin, row.requireLevelupApple, 0}, row.requireLevelupTime};
}

bool start(Type type) {
    if (construction(type) != None) return false;
    // Opened before the state changes so that they fall inside the batch and commit() saves them
    // together.
    SaveStore::Batch batch;
    facilities().startConstruction(facility(type));
    // A failed save is logged and the result stays true: it says that the construction started,
    // not that it was stored.
    if (!batch.commit())
        pf::log(pf::LogLevel::Error, "garden", std::string("the construction of the ") + name(type) + " was not saved");
    return true;
}

bool complete(Type type) {
    // Building passes as well as Finished, so the waiting time is not checked here; a caller that
    // wants it respected must compare startTime() first.
    if (construction(type) == None) return false;
    SaveStore::Batch batch;
    // The level and the status change within one batch; saved apart, an interruption between them
    // could keep the new level with the construction still open, to be completed again.
    facilities().incrementLevel(facility(type));
    facilities().finishConstruction(facility(type));
    if (!batch.commit())
        pf::log(pf::LogLevel::Error, "garden", std::string("the construction of the ") + name(type) + " was not saved");
    return true;
}

}  // namespace FacilityRule
