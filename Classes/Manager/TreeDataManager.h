// The three apple trees of the garden: when each started growing, the apples it
// bears, its picture step and the harvest. State lives in the save store.
#pragma once

#include <cstdint>

namespace TreeDataConst {
inline constexpr int MaxCount = 3;
// Picture steps of a tree: 0 bare ... 5 full.
enum BearStep : int { Step0 = 0, Step1, Step2, Step3, Step4, Step5 };
}  // namespace TreeDataConst

// Static operations only; main thread only, no locks (the notification schedule is
// built on the main thread too).
class TreeDataManager {
public:
    static bool isUnlock(int tree);
    static void unlock(int tree);
    static int64_t getStartTime(int tree);
    static void setStartTime(int tree, int64_t time);
    static void resetStartTime(int tree);
    static int getBearApple(int tree);
    static int getBearAppleStep(int tree);
    static int cropApple(int tree);
    // Seconds until every tree is full, plus a 300-second margin; 0 when all are.
    static int getRestSecondAppleStepMax();
};
