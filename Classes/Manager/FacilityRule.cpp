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

// What differs between the three facilities in the player state.
struct Facility {
    int (UserDataManager::*status)() const;
    int64_t (UserDataManager::*startTime)() const;
    void (UserDataManager::*start)();
    void (UserDataManager::*increment)();
    void (UserDataManager::*complate)();
    int (UserDataManager::*level)() const;
    const char* name;
};

const Facility& facility(Type type) {
    static const Facility farm{&UserDataManager::getConstructionStatusFarm, &UserDataManager::getStartTimeConstructionFarm,
                               &UserDataManager::setConstructionFarm,        &UserDataManager::incrementFarmLevel,
                               &UserDataManager::complateConstructionFarm,   &UserDataManager::getFarmLevel,
                               "farm"};
    static const Facility fridge{
        &UserDataManager::getConstructionStatusFridge, &UserDataManager::getStartTimeConstructionFridge,
        &UserDataManager::setConstructionFridge,       &UserDataManager::incrementFridgeLevel,
        &UserDataManager::complateConstructionFridge,  &UserDataManager::getFridgeLevel,
        "fridge"};
    static const Facility trainer{
        &UserDataManager::getConstructionStatusTrainer, &UserDataManager::getStartTimeConstructionTrainer,
        &UserDataManager::setConstructionTrainer,       &UserDataManager::incrementTrainerLevel,
        &UserDataManager::complateConstructionTrainer,  &UserDataManager::getTrainerLevel,
        "trainer"};
    switch (type) {
        case Type::Farm: return farm;
        case Type::Fridge: return fridge;
        case Type::Trainer: break;
    }
    return trainer;
}

UserDataManager* player() { return UserDataManager::getInstance(); }

}  // namespace

int construction(Type type) { return (player()->*facility(type).status)(); }
int64_t startTime(Type type) { return (player()->*facility(type).startTime)(); }
int level(Type type) { return (player()->*facility(type).level)(); }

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
        case Type::Trainer: break;
    }
    const TrainerLevelData row = TrainerLevelDataManager::getInstance()->getData(level(type));
    return {{row.requireLevelupCoin, row.requireLevelupApple, 0}, row.requireLevelupTime};
}

bool start(Type type) {
    if (construction(type) != None) return false;
    const Facility& f = facility(type);
    SaveStore::Batch batch;
    (player()->*f.start)();
    if (!batch.commit())
        pf::log(pf::LogLevel::Error, "garden", std::string("the construction of the ") + f.name + " was not saved");
    return true;
}

bool complete(Type type) {
    if (construction(type) == None) return false;
    const Facility& f = facility(type);
    SaveStore::Batch batch;
    (player()->*f.increment)();
    (player()->*f.complate)();
    if (!batch.commit())
        pf::log(pf::LogLevel::Error, "garden", std::string("the construction of the ") + f.name + " was not saved");
    return true;
}

}  // namespace FacilityRule
