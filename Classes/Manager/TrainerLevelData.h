#pragma once
// One level of the level-up machine building: the highest life level it raises to and
// the cost of the next level.

struct TrainerLevelData {
    int level;
    int maxCharaLevel;
    int requireLevelupCoin;  // 0 on the top level
    int requireLevelupApple;
    float requireLevelupTime;  // seconds

    TrainerLevelData() : TrainerLevelData(0, 0, 0, 0, 0.f) {}
    TrainerLevelData(int level, int maxCharaLevel, int requireLevelupCoin, int requireLevelupApple,
                     float requireLevelupTime)
        : level(level),
          maxCharaLevel(maxCharaLevel),
          requireLevelupCoin(requireLevelupCoin),
          requireLevelupApple(requireLevelupApple),
          requireLevelupTime(requireLevelupTime) {}

    static TrainerLevelData getNull() { return TrainerLevelData(); }
    bool isNull() const { return level == 0; }
    bool isMax() const { return requireLevelupCoin == 0; }
};
