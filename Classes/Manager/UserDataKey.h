// Keys of the player's progress in the save store, and the names of the save folders
// and files. "%d" stands for the item's number (a life id, a card or medal kind, a
// sin, a shop row, a stage, a sub-stage); a key ending in "_" is followed by a text.
// The battle (PlaySceneDataKey), the garden (EdenSceneDataKey) and the god
// (GodDataKey) name their own keys; every other key of the store is here.
#pragma once

#include <string>

namespace UserDataKey {
inline const std::string Initialize = "already_initialize";                                 // bool false
inline const std::string GodLevel = "god_level";                                            // int 1
inline const std::string FarmLevel = "farm_level";                                          // int 1
inline const std::string FarmConstructionStatus = "farm_construction_status";               // int 0
inline const std::string FarmConstructionTime = "farm_construction_time";                   // double 0
inline const std::string FridgeLevel = "fridge_level";                                      // int 1
inline const std::string FridgeConstructionStatus = "fridge_construction_status";           // int 0
inline const std::string FridgeConstructionTime = "fridge_construction_time";               // double 0
inline const std::string TrainerLevel = "trainer_level";                                    // int 1
inline const std::string TrainerConstructionStatus = "trainer_construction_status";         // int 0
inline const std::string TrainerConstructionTime = "trainer_construction_time";             // double 0
inline const std::string CharaLevel = "chara_level_%d";                                     // int 1
inline const std::string AttackLevel = "attack_level_%d";                                   // int 1
inline const std::string HasApple = "has_apple";                                            // int 0
inline const std::string HasCoin = "has_coin";                                              // int 0
inline const std::string HasDiamond = "has_diamond";                                        // int 0
inline const std::string HasCrystal = "has_crystal";                                        // int 0
inline const std::string HasTicket = "has_ticket_%d";                                       // int 0
inline const std::string CurrentStageId = "current_stage_id";                               // int 1
inline const std::string CurrentSubStageId = "current_sub_stage_id";                        // int 1
inline const std::string CurrentEnemyCountInStage = "current_enemy_count_in_stage";         // int 1
inline const std::string CurrentEnemyHp = "current_enemy_hp";                               // string "0"
inline const std::string DoingLevelUp = "doing_levelup_%d";                                 // bool false
inline const std::string StartTimeLevelUp = "start_time_levelup_%d";                        // double 0
inline const std::string CurrentSkillCharge = "current_skill_charge_%d";                    // int 0
inline const std::string CharaUseSkill = "chare_use_skill_%d";                              // bool false
inline const std::string StartTimeCharaUseSkill = "start_time_chare_use_skill_%d";          // double 0
inline const std::string CurrentTsumi = "current_tsumi";                                    // int 0
inline const std::string StatusTsumi = "status_tsumi_%d";                                   // int 0
inline const std::string RouletteLevel = "roulette_level";                                  // int 1
inline const std::string HasGachaTicket = "has_gacha_ticket_%d";                            // int 0
inline const std::string AlreadyBuyItem = "already_buy_item_%d";                            // bool false
inline const std::string AlreadyLotGacha = "already_lot_gacha";                             // bool false
inline const std::string AlreadyLotRareGachaTicket = "already_lot_rare_gacha_ticket";       // bool false
inline const std::string CharaSort = "chara_sort";                                          // int 1
inline const std::string AlreadyReview = "already_review";                                  // bool false
inline const std::string AlreadyShowReview = "already_show_review_%d_%d";                   // bool false
inline const std::string AlreadyShowPush = "already_push";                                  // bool false
inline const std::string ReincarnationCount = "reincarnation_count";                        // int 0
inline const std::string MostReachStageId = "most_reach_stage_id";                          // int 0
inline const std::string MostReachSubStageId = "most_reach_sub_stage_id";                   // int 0
inline const std::string MostReachEnemyCount = "most_reach_enemy_count";                    // int 0
inline const std::string SecretCode = "vivane_secret_code";                                 // string ""
inline const std::string AlreadyShowBossAppearModal = "already_show_boss_appear_modal_%d";  // bool false
inline const std::string StorySkip = "story_skip";                                          // bool false
}  // namespace UserDataKey

// The keys of the managers beside this one, by what they keep.
namespace UserDataKey {
// garden timers
inline const std::string TreeStartTime = "tree_start_time_%d";                   // int64 0
inline const std::string TreeUnlock = "tree_unlock_%d";                          // bool false
inline const std::string LevelUpMachineStatus = "levelup_machine_status_%d";     // int 1 (locked)
inline const std::string LevelUpMachineCharaId = "levelup_machine_chara_id_%d";  // int -1
// tutorial
inline const std::string TutorialRoute = "current_tutorial_route";              // int 1
inline const std::string TutorialExtraStatus = "end_tutorial_extra_status_%d";  // int 0
// login bonus and daily missions; "%d-%d-%d" is the local day (year - 1900, month 0 ... 11, day)
inline const std::string LastLoginDate = "last_login_date";      // double 0
inline const std::string LoginBonusDay = "login_bonus_day";      // int 0
inline const std::string LoginBonusClaimed = "login_%d-%d-%d";   // bool false
inline const std::string LastMissionDate = "last_mission_date";  // double 0
inline const std::string MissionIssued = "mission_%d-%d-%d";     // bool false
// stories and codes
inline const std::string AlreadyReadStory = "already_read_story_%d";  // bool false
inline const std::string UsedSerialCode = "used_code_";               // bool false, + the code
inline const std::string UsedSecretCode = "used_secret_code";         // bool false
// device switches and the shop
inline const std::string PushEnable = "push_enable_%d";          // bool, by kind
inline const std::string BgmEnable = "bgm_enable";               // bool true
inline const std::string SeEnable = "se_enable";                 // bool true
inline const std::string VibrationEnable = "vibration_enable";   // bool true
inline const std::string PurchaseGranted = "purchase_granted_";  // bool false, + the order id
// the save plumbing: file writes a crash kept from the disk
inline const std::string PendingSaveFiles = "pending_save_files";  // string ""
}  // namespace UserDataKey

// Save folders and files in the writable directory.
namespace UserDataFile {
inline const std::string Dir = "vududa";
inline const std::string RouteTsumi = "imust";    // the sins in the order chosen
inline const std::string HasCharaIds = "fh%dci";  // owned lives of grade %d
inline const std::string Deck = "ckde";           // the five deck slots
inline const std::string BattleDir = "ruiawa";    // the battle field (PlaySceneDataFile)
inline const std::string MissionList = "dtmaf";   // the daily missions issued, beside the master data
}  // namespace UserDataFile
