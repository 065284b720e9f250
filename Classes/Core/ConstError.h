#pragma once
// The error texts shown to the player, composed from the display names of Const.

#include <string>

namespace ConstError {
extern const std::string NOT_ENOUGH_COIN_BECOUSE_GOD_LEVEL;
extern const std::string NOT_ENOUGH_APPLE_BECOUSE_FRIDGE_LEVEL;
extern const std::string NOT_ENOUGH_TRAINER_LEVEL;
extern const std::string NOT_ENOUGH_DIAMOND;
extern const std::string NOT_ENOUGH_CRYSTAL;
extern const std::string NOT_ENOUGH_CRYSTAL_WITH_CONFIRM_SHOW;
extern const std::string CAN_USE_ONLY_TIMELIMIT_BATTLE;
extern const std::string CAN_NOT_CHANGE_DECK_BECOUSE_USING_SKILL;
extern const std::string NOT_STILL_TUTORIAL;
extern const std::string FULL_FRIDGE;
extern const std::string MAX_COIN;
}  // namespace ConstError
