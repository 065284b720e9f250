/*
 * Tracks a particle effect by clocks and arithmetic; no single particle is simulated here. init
 * reads the emission numbers from a plist, update advances elapsed_ and sinceStop_, and
 * particleCount derives the count from them. restart rewinds the clocks, while onEnter starts the
 * frame updates that drive them.
 */
#include "scene/Particles.h"

#include <algorithm>
#include <cmath>

#include "base/Trace.h"
#include "files/Files.h"

namespace pf {

bool Particles::init(const std::string& plist) {
    if (!Node::init()) return false;
    Value root;
    PlistStatus status = Files::instance().readPlist(plist, root);
    if (status == PlistStatus::Missing) {
        warn("res_missing", plist);
        return false;
    }
    if (status != PlistStatus::Ok || root.type() != Value::Type::Dict) {
        warn("particles_file", plist + ": not a particle description");
        return false;
    }
    const ValueDict& d = root.asDict();
    auto num = [&](const char* key, double def) {
        auto it = d.find(key);
        return it == d.end() ? def : it->second.toDouble();
    };
    file_ = plist;
    duration_ = static_cast<float>(num("duration", -1));
    rate_ = std::max(0.f, static_cast<float>(num("emissionRate", 0)));
    life_ = std::max(0.f, static_cast<float>(num("particleLifespan", 1)));
    startSize_ = static_cast<float>(num("startParticleSize", 0));
    // Without a final size, particles keep their starting size.
    endSize_ = static_cast<float>(num("finishParticleSize", startSize_));
    max_ = std::max(0, static_cast<int>(num("maxParticles", 1000)));
    if (!std::isfinite(duration_) || !std::isfinite(rate_) || !std::isfinite(life_)) {
        warn("particles_file", plist + ": numbers out of range");
        return false;
    }
    return true;
}

void Particles::restart() {
    active_ = true;
    elapsed_ = 0;
    sinceStop_ = -1;
    Trace::instance().record("particles.start", file_);
}

void Particles::stop() {
    if (!active_) return;
    active_ = false;
    sinceStop_ = 0;
}

int Particles::particleCount() const {
    // Both clocks advance together after the stop, so their difference stays at the emission's
    // length. With rate 10, life 2 and duration 5, at 6 s the window is 2 - 1 = 1 and the count
    // 10.
    double emitting = active_ ? elapsed_ : elapsed_ - sinceStop_;
    // Particles born within the last lifespan of the emission still live.
    double window =
        active_ ? std::min<double>(elapsed_, life_) : std::max(0.0, std::min<double>(emitting, life_) - sinceStop_);
    long n = std::lround(rate_ * std::max(0.0, window));
    return static_cast<int>(std::min<long>(n, max_));
}

void Particles::onEnter() {
    Node::onEnter();
    scheduleFrameUpdate();
}

void Particles::update(float dt) {
    elapsed_ += dt;
    // A negative duration never ends by itself. The small tolerance absorbs rounding in the summed
    // steps.
    if (active_ && duration_ >= 0 && elapsed_ >= duration_ - 1e-6) {
        active_ = false;
        sinceStop_ = elapsed_ - duration_;
    } else if (!active_) {
        sinceStop_ += dt;
    }
    if (!active_ && autoRemove_ && sinceStop_ >= life_ - 1e-6 && parent()) {
        Trace::instance().record("particles.remove", file_);
        unscheduleFrameUpdate();
        // Must stay last: the parent may hold the final reference, and this call would then
        // destroy the object.
        removeFromParent();
    }
}

std::string Particles::describe() const {
    return Node::describe() + " particles=\"" + file_ + "\"" + (active_ ? " active=1" : " active=0");
}

}  // namespace pf
