#include "actions/Ease.h"

#include <cmath>
#include <new>
#include <numbers>

namespace pf {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kPi = std::numbers::pi_v<float>;

float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float easeValue(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::SineIn:
            return -std::cos(t * kPi / 2) + 1;
        case Ease::SineOut:
            return std::sin(t * kPi / 2);
        case Ease::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return -t * (t - 2);
        case Ease::QuadInOut:
            if (t < 0.5f) return 2 * t * t;
            return -2 * t * t + 4 * t - 1;
        case Ease::BackIn:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            constexpr float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s)) / 2 + 1;
        }
        case Ease::ElasticIn: {
            if (t == 0 || t == 1) return t;
            constexpr float s = kElasticPeriod / 4;
            float u = t - 1;
            return -std::pow(2.f, 10 * u) * std::sin((u - s) * kPi * 2 / kElasticPeriod);
        }
        case Ease::ElasticOut: {
            if (t == 0 || t == 1) return t;
            constexpr float s = kElasticPeriod / 4;
            return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / kElasticPeriod) + 1;
        }
        case Ease::BounceOut:
            return bounceOut(t);
        case Ease::ExponentialIn:
            return t == 0 ? 0 : std::pow(2.f, 10 * (t - 1)) - 0.001f;
        case Ease::ExponentialOut:
            return t == 1 ? 1 : -std::pow(2.f, -10 * t) + 1;
    }
    return t;
}

Eased* Eased::create(IntervalAction* inner, Ease ease) {
    if (!inner) return nullptr;
    auto* a = new (std::nothrow) Eased(inner, ease);
    if (a) a->autoRelease();
    return a;
}

Eased::Eased(IntervalAction* inner, Ease ease) : IntervalAction(inner->duration()), inner_(inner), ease_(ease) {
    inner_->retain();
}

Eased::~Eased() {
    inner_->release();
}

void Eased::start(Node* target) {
    IntervalAction::start(target);
    inner_->start(target);
}

void Eased::update(float t) {
    inner_->update(easeValue(ease_, t));
}

void Eased::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void Eased::cancel() {
    inner_->cancel();
    IntervalAction::cancel();
}

void Eased::forgetTarget() {
    inner_->forgetTarget();
    IntervalAction::forgetTarget();
}

Action* Eased::clone() const {
    return create(static_cast<IntervalAction*>(inner_->clone()), ease_);
}

}  // namespace pf
