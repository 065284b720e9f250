#pragma once
// One level of the apple trees: what they hold and grow, and the cost of the next level.

struct FarmLevelData {
    int level;
    int maxValue;
    int perHourValue;
    int perMinValue;
    int requireLevelupCoin;    // 0 on the top level
    float requireLevelupTime;  // seconds

    FarmLevelData() : FarmLevelData(0, 0, 0, 0, 0, 0.f) {}
    FarmLevelData(int level, int maxValue, int perHourValue, int perMinValue, int requireLevelupCoin,
                  float requireLevelupTime)
        : level(level),
          maxValue(maxValue),
          perHourValue(perHourValue),
          perMinValue(perMinValue),
          requireLevelupCoin(requireLevelupCoin),
          requireLevelupTime(requireLevelupTime) {}

    static FarmLevelData getNull() { return FarmLevelData(); }
    bool isNull() const { return level == 0; }
    bool isMax() const { return requireLevelupCoin == 0; }
};
