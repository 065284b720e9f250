#pragma once
// One level of the storehouse: the apples it holds and the cost of the next level.

struct FridgeLevelData {
    int level;
    int storage;
    int requireLevelupCoin;  // 0 on the top level
    int requireLevelupApple;
    float requireLevelupTime;  // seconds

    FridgeLevelData() : FridgeLevelData(0, 0, 0, 0, 0.f) {}
    FridgeLevelData(int level, int storage, int requireLevelupCoin, int requireLevelupApple, float requireLevelupTime)
        : level(level),
          storage(storage),
          requireLevelupCoin(requireLevelupCoin),
          requireLevelupApple(requireLevelupApple),
          requireLevelupTime(requireLevelupTime) {}

    static FridgeLevelData getNull() { return FridgeLevelData(); }
    bool isNull() const { return level == 0; }
    bool isMax() const { return requireLevelupCoin == 0; }
};
