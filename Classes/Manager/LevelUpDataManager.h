// The three level-up machines of the garden: each slot's status and the life in it.
#pragma once

#include <cstdint>
#include <vector>

namespace LevelUpDataConst {
inline constexpr int MaxCount = 3;
enum Status : int { Lock = 1, Empty = 2, Working = 3, Done = 4 };
}  // namespace LevelUpDataConst

// Static operations only; state lives in the save store. Main thread only, no locks.
class LevelUpDataManager {
public:
    static int getStatus(int slot);
    static void setStatus(int slot, LevelUpDataConst::Status status);
    static int getLevelUpChara(int slot);
    static void setLevelUpChara(int slot, int charaId);
    static void empty(int slot);
    static void unlock(int slot);
    static void setComplate(int slot);
    static void start(int slot, int charaId);
    static void shortening(int charaId, int64_t startTime);
    static bool canSetChara(int unused = 0);
    // Remaining whole seconds of each working machine still waiting (0 to 3 entries).
    static std::vector<int> getRestSecondCharaLevelUp();
    // One value per slot for the garden badge: -1 done or due, 0 idle, else seconds left.
    static std::vector<int> getRestSecondCharaLevelUpForBatch();
};
