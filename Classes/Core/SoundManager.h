#pragma once
// Background music, sound effects and the player's music, effect and
// vibration switches. Main thread only.

#include <string>

#include "Template/TemplateSingleton.h"
#include "base/RefCounted.h"

class SoundManager : public Singleton<SoundManager>, public pf::RefCounted {
public:
    ~SoundManager() override = default;

    bool getBgmEnable() const { return _bgmEnable; }
    void setBgmEnable(bool on);
    bool getSeEnable() const { return _seEnable; }
    void setSeEnable(bool on);
    bool getVibrationEnable() const { return _vibrationEnable; }
    void setVibrationEnable(bool on);

    void playBgm(const char* file);
    void stopBgm();
    void preloadBgm(const char* file);
    void preloadSoundEffect(const char* file);
    void unloadSoundEffect(const char* file);
    void stopAllSoundEffect();
    void playSoundEffect(const char* file);

    const std::string& getCurrentBgm() const { return _currentBgm; }
    // Tests: read the switches again from the store and forget the music.
    void reload();

protected:
    friend class Singleton<SoundManager>;
    SoundManager();

private:
    bool _bgmEnable = true;
    bool _seEnable = true;
    bool _vibrationEnable = true;
    std::string _currentBgm;
};
