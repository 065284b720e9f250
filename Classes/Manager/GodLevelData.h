#pragma once
// One god level: the coin cap, the highest facility levels it allows and the total of
// life level-ups at which it begins and ends.

struct GodLevelData {
    int level;
    int maxCoin;
    int trainerLevel;
    int openTrainerLevel;
    int fridgeLevel;
    int openFridgeLevel;
    int farmLevel;
    int openFarmLevel;
    int levelupCharaLevel;
    int requireLevelupCharaLevel;  // 0 on the top god level

    GodLevelData() : GodLevelData(0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {}
    GodLevelData(int level, int maxCoin, int trainerLevel, int openTrainerLevel, int fridgeLevel, int openFridgeLevel,
                 int farmLevel, int openFarmLevel, int levelupCharaLevel, int requireLevelupCharaLevel)
        : level(level),
          maxCoin(maxCoin),
          trainerLevel(trainerLevel),
          openTrainerLevel(openTrainerLevel),
          fridgeLevel(fridgeLevel),
          openFridgeLevel(openFridgeLevel),
          farmLevel(farmLevel),
          openFarmLevel(openFarmLevel),
          levelupCharaLevel(levelupCharaLevel),
          requireLevelupCharaLevel(requireLevelupCharaLevel) {}

    static GodLevelData getNull() { return GodLevelData(); }
    bool isNull() const { return level == 0; }
    // The top god level: no further level to reach.
    bool isMax() const { return requireLevelupCharaLevel == 0; }
};
