/*
 * Keeps three stored switches and the name of the current music, and uses them to decide which
 * requests reach the audio engine. Each setter stores its switch before changing the cached flag;
 * playBgm and playSoundEffect look only at the cached flags. The remembered name links the music
 * methods: playBgm skips a repeat of it, setBgmEnable restarts it, and stopBgm, preloadBgm and
 * reload forget it.
 */
#include "Core/SoundManager.h"

#include "Core/SoundFile.h"
#include "Manager/SaveStore.h"
#include "Manager/UserDataKey.h"
#include "audio/Audio.h"
#include "store/KeyValueStore.h"

namespace {
void save(const std::string& key, bool on) {
    pf::KeyValueStore::instance().setBool(key, on);
    SaveStore::flush();
}
}  // namespace

SoundManager::SoundManager() {
    reload();
    // Preloading ignores _seEnable, so these effects are requested even while effects are switched
    // off.
    for (const char* file :
         {SoundFile::CLICK, SoundFile::LEVELUP, SoundFile::COIN, SoundFile::MODAL, SoundFile::ALERT, SoundFile::GOD})
        preloadSoundEffect(file);
}

void SoundManager::reload() {
    auto& store = pf::KeyValueStore::instance();
    // A switch that was never stored counts as on.
    _bgmEnable = store.getBool(UserDataKey::BgmEnable, true);
    _seEnable = store.getBool(UserDataKey::SeEnable, true);
    _vibrationEnable = store.getBool(UserDataKey::VibrationEnable, true);
    _currentBgm.clear();
}

void SoundManager::setBgmEnable(bool on) {
    save(UserDataKey::BgmEnable, on);
    _bgmEnable = on;
    if (on) {
        if (!_currentBgm.empty()) pf::Audio::instance().playMusic(_currentBgm, true);
    } else {
        // _currentBgm is kept here, unlike in stopBgm, so that switching on again can restart the
        // same piece.
        pf::Audio::instance().stopMusic();
    }
}

void SoundManager::setSeEnable(bool on) {
    save(UserDataKey::SeEnable, on);
    _seEnable = on;
}

void SoundManager::setVibrationEnable(bool on) {
    save(UserDataKey::VibrationEnable, on);
    _vibrationEnable = on;
}

void SoundManager::playBgm(const char* file) {
    const std::string name = file ? file : "";
    if (!_bgmEnable) {
        stopBgm();
        return;
    }
    if (name == _currentBgm) return;
    _currentBgm = name;
    pf::Audio::instance().playMusic(name, true);
}

void SoundManager::stopBgm() {
    _currentBgm.clear();
    pf::Audio::instance().stopMusic();
}

void SoundManager::preloadBgm(const char* file) {
    const std::string name = file ? file : "";
    // Going on would silence the piece now playing, since the channel is stopped below.
    if (name == _currentBgm) return;
    pf::Audio::instance().preloadMusic(name);
    pf::Audio::instance().stopMusic();
    // The channel is silent now: forgetting the name lets the next playBgm of
    // the same music actually start it.
    _currentBgm.clear();
}

void SoundManager::preloadSoundEffect(const char* file) {
    pf::Audio::instance().preloadEffect(file ? file : "");
}

void SoundManager::unloadSoundEffect(const char* file) {
    pf::Audio::instance().unloadEffect(file ? file : "");
}

void SoundManager::stopAllSoundEffect() {
    pf::Audio::instance().stopEffects();
}

void SoundManager::playSoundEffect(const char* file) {
    if (!_seEnable) return;
    pf::Audio::instance().playEffect(file ? file : "", false, 1.0f, 0.0f, 1.0f);
}
