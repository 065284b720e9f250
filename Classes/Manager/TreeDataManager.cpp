#include "Manager/TreeDataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Manager/PlayerTables.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "store/KeyValueStore.h"

namespace {

PlayerTables::FacilityRow farmRow() {
    return PlayerTables::farm(UserDataManager::getInstance()->getFarmLevel());
}

int bearApple(int tree, const PlayerTables::FacilityRow& row) {
    const double elapsed = SaveStore::elapsedSince(TreeDataManager::getStartTime(tree));
    if (elapsed < 60) {
        return 0;
    }
    // One tree's share of the capacity: the integer division comes first.
    const float share = std::roundf(static_cast<float>(row.maxValue / 3));
    // A tree grows a third of the farm's yield.
    const float grown = std::roundf(static_cast<float>(row.perMinValue * elapsed / 60 / 3));
    const float apples = share > grown ? grown : share;
    if (!(apples > 0)) {
        return 0;
    }
    return apples >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(apples);
}

}  // namespace

bool TreeDataManager::isUnlock(int /*tree*/) {
    return true;
}

void TreeDataManager::unlock(int tree) {
    SaveStore::store().setBool(SaveStore::key(UserDataKey::TreeUnlock, tree), true);
    SaveStore::flush();
    resetStartTime(tree);
}

int64_t TreeDataManager::getStartTime(int tree) {
    // Starts saved as 32-bit integers by earlier versions read back unchanged.
    return SaveStore::store().getInt64(SaveStore::key(UserDataKey::TreeStartTime, tree), 0);
}

void TreeDataManager::setStartTime(int tree, int64_t time) {
    // A 64-bit integer: times after 2038-01-19 fit as well.
    SaveStore::store().setInt64(SaveStore::key(UserDataKey::TreeStartTime, tree), std::max<int64_t>(time, 0));
    SaveStore::flush();
}

void TreeDataManager::resetStartTime(int tree) {
    setStartTime(tree, SaveStore::now());
}

int TreeDataManager::getBearApple(int tree) {
    return bearApple(tree, farmRow());
}

int TreeDataManager::getBearAppleStep(int tree) {
    const double elapsed = SaveStore::elapsedSince(getStartTime(tree));
    if (elapsed < 60) {
        return TreeDataConst::Step0;
    }
    const auto row = farmRow();
    // A farm smaller than 15 apples would make the unit 0; one apple per step then.
    const int unit = std::max(static_cast<int>(std::roundf(static_cast<float>(row.maxValue / 15))), 1);
    const int step = std::min(bearApple(tree, row) / unit, static_cast<int>(TreeDataConst::Step5));
    // A tree older than a minute always shows at least one apple.
    return step == 0 ? TreeDataConst::Step1 : step;
}

int TreeDataManager::cropApple(int tree) {
    const int apples = getBearApple(tree);
    if (apples == 0) {
        return 0;
    }
    resetStartTime(tree);
    return apples;
}

int TreeDataManager::getRestSecondAppleStepMax() {
    const auto row = farmRow();
    const int share = row.maxValue / 3;
    const double rate = static_cast<float>(row.perMinValue) / 60.0;
    if (!(rate > 0)) {
        return 0;
    }
    // Each tree grows a third of the farm's yield, all three at once: the trees are
    // full when the slowest one is.
    double longest = 0;
    for (int tree = 0; tree < TreeDataConst::MaxCount; ++tree) {
        const int missing = share - bearApple(tree, row);
        if (missing > 0) {
            longest = std::max(longest, std::ceil(3.0 * missing / rate));
        }
    }
    if (longest <= 0) {
        return 0;
    }
    const double total = longest + 300;
    return total >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(total);
}
