/*
 * Looks up an attack level's values by growth type or grade, turning the 1-based enum values into
 * list positions.
 */
#include "Manager/AttackLevelData.h"

namespace {
// Position 3 reads list[2]; 0, negatives and positions past the end give 0, so the empty default
// record can be queried too.
template <class T>
T at1(const std::vector<T>& list, int position) {
    return position >= 1 && static_cast<size_t>(position) <= list.size() ? list[static_cast<size_t>(position) - 1]
                                                                         : T(0);
}
}  // namespace

double AttackLevelData::getWeight(ConstEnum::CharaType type) const {
    return at1(weights, static_cast<int>(type));
}

double AttackLevelData::getLevelUpValues(ConstEnum::CharaType type) const {
    return at1(levelUpValues, static_cast<int>(type));
}

int AttackLevelData::getRequireLevelupCoin(ConstEnum::CharaGrade grade) const {
    return at1(requireLevelupCoins, static_cast<int>(grade));
}
