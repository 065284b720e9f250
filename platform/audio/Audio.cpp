/*
 * Keeps the requested music, the preloaded effects and a history of played effects as plain state,
 * and traces the requests. The playing, stopping and loading calls first state that they belong on
 * the main thread. Whether a file exists only changes what is recorded; a missing one is not
 * refused.
 */
#include "audio/Audio.h"

#include <cstdio>

#include "base/Trace.h"
#include "files/Files.h"
#include "sched/MainThread.h"

namespace pf {

Audio& Audio::instance() {
    // Never deleted, so the reference stays valid while other static objects are being destroyed
    // at exit.
    static Audio* a = new Audio();
    return *a;
}

bool Audio::exists(const std::string& file) const {
    return !file.empty() && !Files::instance().resolve(file).empty();
}

void Audio::playMusic(const std::string& file, bool loop) {
    MainThread::expectMain("Audio::playMusic");
    // Stored even when the file is missing, and asking again for the same file counts as another
    // start.
    music_ = file;
    musicLoop_ = loop;
    ++musicStarts_;
    // A missing file stays silent for the game but the attempt is still seen.
    Trace::instance().record("sound.music", "play " + file + (loop ? " loop" : "") + (exists(file) ? "" : " missing"));
}

void Audio::stopMusic() {
    MainThread::expectMain("Audio::stopMusic");
    music_.clear();
    musicLoop_ = false;
    Trace::instance().record("sound.music", "stop");
}

void Audio::preloadMusic(const std::string& file) {
    MainThread::expectMain("Audio::preloadMusic");
    Trace::instance().record("sound.music", "preload " + file + (exists(file) ? "" : " missing"));
}

void Audio::preloadEffect(const std::string& file) {
    MainThread::expectMain("Audio::preloadEffect");
    // A set holds each name once, so a single unload undoes any number of preloads of that file.
    loaded_.insert(file);
    Trace::instance().record("sound.preload", file + (exists(file) ? "" : " missing"));
}

void Audio::unloadEffect(const std::string& file) {
    MainThread::expectMain("Audio::unloadEffect");
    loaded_.erase(file);
    Trace::instance().record("sound.unload", file);
}

void Audio::stopEffects() {
    // Only the trace changes: played_ is a history and keeps its entries.
    MainThread::expectMain("Audio::stopEffects");
    Trace::instance().record("sound.effects", "stop");
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    MainThread::expectMain("Audio::playEffect");
    // The values follow the field order of EffectPlay, so reordering that struct means changing
    // this line.
    EffectPlay p{file, loop, pitch, pan, gain, exists(file)};
    played_.push_back(p);
    // The file name has no length limit, so it is appended as a string and only the numbers go
    // through the buffer.
    char params[96];
    std::snprintf(params, sizeof params, " loop=%d pitch=%g pan=%g gain=%g", loop ? 1 : 0, static_cast<double>(pitch),
                  static_cast<double>(pan), static_cast<double>(gain));
    Trace::instance().record("sound.effect", file + params + (p.found ? "" : " missing"));
    return nextId_++;
}

// nextId_ is left alone, so numbering carries on across resets.
void Audio::reset() {
    music_.clear();
    musicLoop_ = false;
    musicStarts_ = 0;
    loaded_.clear();
    played_.clear();
}

}  // namespace pf
