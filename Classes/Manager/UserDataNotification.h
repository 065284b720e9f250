// Custom events (no payload) by which the player's progress announces its changes.
#pragma once

#include <string>

namespace UserDataNotification {
// Gives each change event one shared string, so that sender and listener use the same spelling.
// Two of the strings contain %d and are patterns, to be formatted with a number before they name
// an event.
inline const std::string DidChangeHasApple = "did_change_has_apple";
inline const std::string DidChangeHasCoin = "did_change_has_coin";
inline const std::string DidChangeHasDiamond = "did_change_has_diamond";
inline const std::string DidChangeHasCrystal = "did_change_has_crystal";
inline const std::string DidChangeHasTicket = "did_change_has_ticket";
inline const std::string DidChangeGodLevel = "did_change_god_level";
inline const std::string DidChangeFridgeLevel = "did_change_fridge_level";
inline const std::string DidChangeSkillChargeAll = "did_change_skill_charge_all";
// With 3 this becomes did_change_skill_charge_chara_3, so a listener can follow one number alone.
inline const std::string DidChangeSkillChargeChara = "did_change_skill_charge_chara_%d";
inline const std::string DidSetUnuseSkillChara = "did_set_unuse_skill_chara_%d";
}  // namespace UserDataNotification
