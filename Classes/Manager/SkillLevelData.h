/*
 * Pairs a skill level with its coin amount; level 0 marks the null record, so a real row needs
 * another level.
 */
#pragma once
// The coins of one skill level.

struct SkillLevelData {
    int level;
    int requireLevelupCoin;

    SkillLevelData() : level(0), requireLevelupCoin(0) {}
    SkillLevelData(int level, int requireLevelupCoin) : level(level), requireLevelupCoin(requireLevelupCoin) {}

    static SkillLevelData getNull() { return SkillLevelData(); }
    bool isNull() const { return level == 0; }
};
