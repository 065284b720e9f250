// The record of one owned life: saved levels, timers and charge together with the
// values derived from the master tables. Handed out by value; a copy changes nothing.
#pragma once

#include <cstdint>

class CharaData {
public:
    CharaData() : CharaData(0) {}
    explicit CharaData(int id) : charaId(id) {}

    // The record of id 0 (Const::NULL_CHARA_ID): "no life".
    static CharaData getNull() { return CharaData(0); }
    bool isNull() const { return charaId == 0; }

    int charaId = 0;
    int charaLevel = 1;
    int attackLevel = 1;
    int skillLevel = 1;
    bool doingLevelUp = false;
    int64_t startTimeLevelUp = 0;  // seconds since the epoch, 0 when not waiting
    int skillId = 0;
    int currentSkillCharge = 0;
    int needSkillCharge = 0;
    int grade = 0;
    bool useSkill = false;
    int64_t startTimeUseSkill = 0;  // seconds since the epoch, 0 when not running
    int attribute = 1;
    int baseAttack = 0;
    int attack = 0;
    int charaType = 1;
};
