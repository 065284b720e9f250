// Keys of the battle state in the save store, and its field file.
#pragma once

#include <string>

#include "Manager/UserDataKey.h"

namespace PlaySceneDataKey {
inline const std::string lastPlayTime = "last_play_time";                        // double 0
inline const std::string coinFromLastPlayTime = "coin_from_last_play_time";      // int 0
inline const std::string isLoseBoss = "is_lose_boss";                            // bool false
inline const std::string startTimeBoost = "start_time_boost";                    // double 0
inline const std::string usingBoost = "using_boost";                             // bool false
inline const std::string lastShowPresentBoxTime = "last_show_present_box_time";  // double 0
inline const std::string useSuicide = "use_suicide";                             // bool false
inline const std::string getSubStageBonus = "get_sub_stage_bonus_%d_%d";         // bool false
}  // namespace PlaySceneDataKey

namespace PlaySceneDataFile {
inline const std::string& Dir = UserDataFile::BattleDir;
inline const std::string Field = "sdic";  // "row-line" -> life id
}  // namespace PlaySceneDataFile
