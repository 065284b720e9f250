/*
 * A plain value filled from one table row by CharaLevelDataManager::convert; level 0 marks the
 * record that stands for no row.
 */
#pragma once
// One life level: its attack factor and the apples, diamonds and waiting time of the next level-up.

struct CharaLevelData {
    int level;
    float weight;
    float levelupWeight;
    int skillLevel;
    // 0 when the table row does not give it.
    int openSkillLevel;
    int requireLevelupApple;
    int requireLevelupDiamond;
    // The table holds hours: 2 hours with a shortening of 0.25 become 5400 seconds.
    float requireLevelupTime;  // seconds, already shortened by god ability 2

    CharaLevelData()
        : level(0),
          weight(0.f),
          levelupWeight(0.f),
          skillLevel(0),
          openSkillLevel(0),
          requireLevelupApple(0),
          requireLevelupDiamond(0),
          requireLevelupTime(0.f) {}
    CharaLevelData(int level, float weight, float levelupWeight, int skillLevel, int openSkillLevel,
                   int requireLevelupApple, int requireLevelupDiamond, float requireLevelupTime)
        : level(level),
          weight(weight),
          levelupWeight(levelupWeight),
          skillLevel(skillLevel),
          openSkillLevel(openSkillLevel),
          requireLevelupApple(requireLevelupApple),
          requireLevelupDiamond(requireLevelupDiamond),
          requireLevelupTime(requireLevelupTime) {}

    static CharaLevelData getNull() { return CharaLevelData(); }
    bool isNull() const { return level == 0; }
    // A level-up costing no apples marks the last level. The null record passes too, so test
    // isNull first where the difference matters.
    bool isMax() const { return requireLevelupApple == 0; }
};
