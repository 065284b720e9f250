/*
 * Gives the sound files compile-time names, so code elsewhere can share one spelling instead of
 * repeating string literals. The constants are plain C strings that live for the whole run, so a
 * caller may keep the pointer without copying it. SoundManager takes such names for playing,
 * preloading and unloading. Being inline, they can be included from many source files without
 * clashing definitions.
 */
#pragma once
// The game's sound files, found by bare name through the resource search paths
// ("sound_effect" and "sound_bgm" among them).

namespace SoundFile {
// Effects.
inline constexpr const char* CLICK = "click.mp3";
// LEVELUP, CLICK, COIN, MODAL, ALERT and GOD are preloaded when SoundManager is constructed.
inline constexpr const char* LEVELUP = "levelup.mp3";
inline constexpr const char* COIN = "coin.mp3";
inline constexpr const char* MODAL = "modal.mp3";
inline constexpr const char* ALERT = "alert.mp3";
inline constexpr const char* CONNECT = "connect.mp3";
inline constexpr const char* ATTACK_0 = "attack_0.mp3";
inline constexpr const char* ATTACK_1 = "attack_1.mp3";
inline constexpr const char* ATTACK_2 = "attack_2.mp3";
inline constexpr const char* ATTACK_3 = "attack_3.mp3";
inline constexpr const char* ATTACK_4 = "attack_4.mp3";
inline constexpr const char* VIVANE_VANISH = "vivane_vanish.mp3";
inline constexpr const char* SKILL = "skill.mp3";
inline constexpr const char* BOSS_BATTLE = "boss_battle.mp3";
inline constexpr const char* BOSS_CRUSHING = "boss_crushing.mp3";
inline constexpr const char* DECK_DRAG = "deck_drag.mp3";
inline constexpr const char* APPLE = "apple.mp3";
inline constexpr const char* GOD = "god.mp3";
inline constexpr const char* CHARA_LEVELUP = "chara_levelup.mp3";
inline constexpr const char* ROULETTE = "roulette.mp3";
inline constexpr const char* CHAKUSUI = "chakusui.mp3";
inline constexpr const char* THUNDER = "thunder.mp3";
inline constexpr const char* LIGHT = "light.mp3";
inline constexpr const char* KAKIMAWASU = "kakimawasu.mp3";
inline constexpr const char* EGG = "egg.mp3";
inline constexpr const char* EGG_CRASH = "egg_crash.mp3";
inline constexpr const char* CHARA_GET = "chara_get.mp3";
inline constexpr const char* EGG_LAND = "egg_land.mp3";
inline constexpr const char* SEKIBAN = "sekiban.mp3";
// Music.
inline constexpr const char* BGM_EDEN = "eden.mp3";
// SoundManager compares music by this text, not by pointer, so two constants with the same file
// name would count as one track.
inline constexpr const char* BGM_PLAY = "play.mp3";
inline constexpr const char* BGM_BOSS = "boss.mp3";
inline constexpr const char* BGM_TSUMI = "tsumi.mp3";
}  // namespace SoundFile
