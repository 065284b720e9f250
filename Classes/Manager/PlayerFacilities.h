// The three facilities of the garden, as one table: the apple trees (farm), the
// storehouse (fridge) and the level-up machines (trainer). Each has a level, the
// status of a construction (the raise to the next level) and its start time, under
// its own save keys; the storehouse alone announces its level.
#pragma once

#include <cstdint>
#include <string>

#include "Manager/UserData.h"

enum class Facility { Farm, Fridge, Trainer };

struct FacilitySave {
    Facility facility;
    std::string levelKey;
    std::string statusKey;
    std::string timeKey;
    std::string levelEvent;  // empty: the level is not announced
    int UserData::*cachedLevel;
};

class PlayerFacilities {
public:
    // Construction status as saved.
    static constexpr int NotBuilding = 0;
    static constexpr int Building = 1;
    static constexpr int Built = 2;  // built, not yet confirmed by the player

    explicit PlayerFacilities(UserData& data) : data_(data) {}

    static const FacilitySave& rule(Facility facility);

    void load();
    int level(Facility facility) const;
    void setLevel(Facility facility, int level);
    void incrementLevel(Facility facility);

    int status(Facility facility) const;
    bool isConstruction(Facility facility) const;
    int64_t startTime(Facility facility) const;
    // Saves now as the start and the status Building (one commit).
    void startConstruction(Facility facility);
    void markBuilt(Facility facility);
    // Clears the start and the status (one commit); the caller raises the level.
    void finishConstruction(Facility facility);
    // 0 when nothing is being built, -1 once the construction is due.
    int restSeconds(Facility facility) const;

private:
    UserData& data_;
};
