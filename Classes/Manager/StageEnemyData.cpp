/*
 * Derives the rare enemy from an ordinary entry: hit points are multiplied as a big integer, while
 * the diamond count is scaled as a float, clamped to the int range and truncated.
 */
#include "Manager/StageEnemyData.h"

#include <cmath>
#include <limits>

#include "Core/Const.h"
#include "Core/UtilNumber.h"

StageEnemyData StageEnemyData::getRareDiamondStageEnemyData(StageEnemyData base) {
    const float diamonds = static_cast<float>(base.dropItem) * Const::RARE_DIAMOND_ENEMY_DIAMOND_RATE;
    int dropItem = 0;
    // As a float the int maximum rounds up to 2147483648, so >= stops every value too large for
    // the cast; NaN fails both comparisons and leaves 0.
    if (diamonds >= static_cast<float>(std::numeric_limits<int>::max())) {
        dropItem = std::numeric_limits<int>::max();
    } else if (diamonds <= static_cast<float>(std::numeric_limits<int>::min())) {
        dropItem = std::numeric_limits<int>::min();
    } else if (!std::isnan(diamonds)) {
        dropItem = static_cast<int>(diamonds);
    }
    return StageEnemyData(UtilNumber::multi(base.hp, Const::RARE_DIAMOND_ENEMY_HP_RATE), 0, dropItem, 100.0f,
                          ConstEnum::EnemyType::Rare);
}
