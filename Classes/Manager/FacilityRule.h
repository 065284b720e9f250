// The rules of the garden's three facilities (the trees, the storehouse and the machines'
// building): the price and the time of the next level, starting a construction and
// completing one. The garden screen asks, pays through GardenPayment and shows.
#pragma once

#include <cstdint>

#include "Core/ConstEnum.h"
#include "Manager/GardenPayment.h"
#include "Manager/PlayerFacilities.h"

namespace FacilityRule {

using Type = ConstEnum::EdenLevelUpType;

// The construction status as saved.
enum Construction : int {
    None = PlayerFacilities::NotBuilding,
    Building = PlayerFacilities::Building,
    Finished = PlayerFacilities::Built,
};

int construction(Type type);
int64_t startTime(Type type);
int level(Type type);

// Going from the current level to the next: its price (the trees take no apples) and its
// construction time in seconds.
struct Upgrade {
    GardenPayment::Price price;
    float time = 0;
};
Upgrade upgrade(Type type);

// Starts the construction when none runs; false (nothing changed) otherwise, so that a
// second tap never starts one twice.
bool start(Type type);

// Completes a running or finished construction: the level rises by one and the status
// returns to none, saved together. False when none runs.
bool complete(Type type);

}  // namespace FacilityRule
