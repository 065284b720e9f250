// Particles: a particle system described by a ".plist" we author. Nothing is drawn; what the
// game reads is real: whether it still emits, how many particles live, and that it removes
// itself one lifespan after its emission ends when asked to.
//
// The description's keys: duration (seconds, -1 forever), emissionRate (per second),
// particleLifespan (seconds), startParticleSize, finishParticleSize, maxParticles.
#pragma once

#include <string>

#include "scene/Node.h"

namespace pf {

class Particles : public Node {
public:
    // Null (with warn.res_missing) when the file is missing, null when it is damaged.
    static Particles* create(const std::string& plist) { return createObject<Particles>(plist); }
    bool init(const std::string& plist);

    void setDuration(float seconds) { duration_ = seconds; }
    float duration() const { return duration_; }
    void setAutoRemove(bool on) { autoRemove_ = on; }
    bool isAutoRemove() const { return autoRemove_; }
    float emissionRate() const { return rate_; }
    float lifespan() const { return life_; }
    float startSize() const { return startSize_; }
    float endSize() const { return endSize_; }
    const std::string& file() const { return file_; }

    // Emits again from the start.
    void restart();
    // Stops emitting; the live particles still fade out over their lifespan.
    void stop();
    bool isActive() const { return active_; }
    int particleCount() const;

    void onEnter() override;
    void update(float dt) override;
    std::string describe() const override;

    Particles() = default;

protected:
    ~Particles() override = default;

private:
    std::string file_;
    float duration_ = -1.f;
    float rate_ = 0.f;
    float life_ = 1.f;
    float startSize_ = 0.f;
    float endSize_ = 0.f;
    int max_ = 0;
    bool autoRemove_ = false;
    bool active_ = true;
    double elapsed_ = 0;     // since the emission started
    double sinceStop_ = -1;  // since it stopped; < 0 while emitting
};

}  // namespace pf
