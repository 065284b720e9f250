/*
 * Holds the garden's zoom and scroll in memory, and keeps the roulette's first-spin flag and last
 * spin time in the save store. The setters of saved values flush at once. Both cool-down queries
 * work from the saved time and the configured duration, so a changed configuration also affects a
 * cool-down already running.
 */
#include "Manager/EdenSceneDataManager.h"

#include <limits>

#include "Core/Const.h"
#include "Manager/PlayerTables.h"
#include "Manager/SaveStore.h"
#include "store/KeyValueStore.h"

EdenSceneDataManager::EdenSceneDataManager() = default;
EdenSceneDataManager::~EdenSceneDataManager() = default;

float EdenSceneDataManager::getFieldPercentHorizontal() const {
    return _fieldPercentHorizontal;
}
void EdenSceneDataManager::setFieldPercentHorizontal(float percent) {
    _fieldPercentHorizontal = percent;
}
float EdenSceneDataManager::getFieldScale() const {
    return _fieldScale;
}
void EdenSceneDataManager::setFieldScale(float scale) {
    _fieldScale = scale;
}

void EdenSceneDataManager::setup() {
    // Both fields start at 0, so this has to run before the view uses them as a zoom and a
    // position.
    _fieldScale = 1.0f / Const::FIELD_SCALE;
    _fieldPercentHorizontal = 50.0f;
}

bool EdenSceneDataManager::isFirstTimeRoulette() const {
    return SaveStore::store().getBool(EdenSceneDataKey::isFirstTimeRoulette, true);
}

void EdenSceneDataManager::setIsFirstTimeRoulette() {
    SaveStore::store().setBool(EdenSceneDataKey::isFirstTimeRoulette, false);
    SaveStore::flush();
}

void EdenSceneDataManager::saveLastPlayRouletteTime() {
    SaveStore::store().setDouble(EdenSceneDataKey::lastPlayRouletteTime, static_cast<double>(SaveStore::now()));
    SaveStore::flush();
}

int64_t EdenSceneDataManager::getLastPlayRouletteTime() const {
    return SaveStore::truncateTime(SaveStore::store().getDouble(EdenSceneDataKey::lastPlayRouletteTime, 0.0));
}

bool EdenSceneDataManager::canPlayRoulette() const {
    return SaveStore::elapsedSince(getLastPlayRouletteTime()) > static_cast<double>(PlayerTables::rouletteTime());
}

// The fraction is cut off: with 300 configured and 299.5 elapsed this gives 0 while
// canPlayRoulette() is still false.
int EdenSceneDataManager::getRestPlayRouletteTime() const {
    const double rest =
        static_cast<double>(PlayerTables::rouletteTime()) - SaveStore::elapsedSince(getLastPlayRouletteTime());
    // Written as a negation so that a NaN also ends up as 0.
    if (!(rest > 0)) {
        return 0;
    }
    // Capped before the cast, since converting a double beyond the int range is undefined.
    return rest >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(rest);
}
