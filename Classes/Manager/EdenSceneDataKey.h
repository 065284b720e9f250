// Keys of the garden view's saved state.
#pragma once

#include <string>

namespace EdenSceneDataKey {
inline const std::string isFirstTimeRoulette = "is_first_time_roulette";    // bool true
inline const std::string lastPlayRouletteTime = "last_play_roulette_time";  // double 0
}  // namespace EdenSceneDataKey
