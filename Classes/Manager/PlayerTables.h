// The few master-table values the player-state managers read, in one place: each
// lookup answers a "found" flag so that a missing row is never taken for a real
// zero (a missing cap must not wipe a balance).
#pragma once

#include <string>
#include <vector>

namespace PlayerTables {

struct CharaRow {
    bool found = false;
    int grade = 0;
    int type = 1;
    int skillId = 0;
    int attribute = 1;
    int attack = 0;
};
CharaRow chara(int id);
std::vector<int> charaIdsFromGrade(int grade);

struct LifeLevelRow {
    bool found = false;
    float weight = 0.f;
    int skillLevel = 0;
    float requireLevelupTime = 0.f;  // seconds, already shortened by god ability 2
};
LifeLevelRow lifeLevel(int level);

// The attack-level weight of a growth type; 0 when the row or the type is missing.
double attackWeight(int attackLevel, int type, int grade);

struct SkillRow {
    bool found = false;
    std::string levelupTarget;
    int charge = 0;
    std::vector<float> values;
    float value(int level) const {
        return level >= 1 && static_cast<size_t>(level) <= values.size() ? values[static_cast<size_t>(level - 1)] : 0.f;
    }
};
SkillRow skill(int skillId);

struct GodLevelRow {
    bool found = false;
    int level = 0;
    int maxCoin = 0;
};
GodLevelRow godLevel(int level);
GodLevelRow godLevelFromTotal(int total);

struct FacilityRow {
    bool found = false;
    int maxValue = 0;                // farm: apples the trees hold in total
    int perMinValue = 0;             // farm: apples per minute in total
    int storage = 0;                 // storehouse: apples it holds
    float requireLevelupTime = 0.f;  // seconds
};
FacilityRow farm(int level);
FacilityRow fridge(int level);
FacilityRow trainer(int level);

float rouletteTime();
float boostTime();
float waitingPresentBoxTime();

// The first-start analytics event.
void trackFirstInstall();
// n decimal digits from the system random source.
std::string randomDigits(int n);

}  // namespace PlayerTables
