// The audio engine stand-in: one music channel and any number of effects, all
// addressed by file name. Nothing is heard; everything is recorded in the
// trace ("sound.*") and in the state tests read back. Main thread only: a
// call from another thread records "thread.violation".
#pragma once

#include <set>
#include <string>
#include <vector>

namespace pf {

struct EffectPlay {
    std::string file;
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
    bool found = true;  // the file exists under the search paths
};

class Audio final {
public:
    static Audio& instance();

    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void preloadMusic(const std::string& file);
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void stopEffects();
    // Returns an id for the playing effect (0 never names one).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);

    // State, for tests and the runner.
    const std::string& music() const { return music_; }  // "" when the channel is silent
    bool musicLooping() const { return musicLoop_; }
    int musicStarts() const { return musicStarts_; }  // playMusic calls so far
    const std::set<std::string>& loadedEffects() const { return loaded_; }
    const std::vector<EffectPlay>& playedEffects() const { return played_; }
    void reset();

private:
    Audio() = default;
    bool exists(const std::string& file) const;

    std::string music_;
    bool musicLoop_ = false;
    int musicStarts_ = 0;
    std::set<std::string> loaded_;
    std::vector<EffectPlay> played_;
    unsigned nextId_ = 1;
};

}  // namespace pf
