#include "actions/IntervalActions.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/Trace.h"
#include "scene/FrameDisplay.h"
#include "scene/Node.h"
#include "scene/Progressive.h"

namespace pf {

namespace {

uint8_t clampByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
}

// Shifts the start by whatever moved the node since our last write, so concurrent moves sum.
void followDrift(Node* node, const Point& previous, double& startX, double& startY) {
    const Point& cur = node->position();
    startX += static_cast<double>(cur.x) - previous.x;
    startY += static_cast<double>(cur.y) - previous.y;
}
}  // namespace

// ---- MoveBy / MoveTo ----

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return pooled(new (std::nothrow) MoveBy(duration, delta));
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->position().x;
    startY_ = target->position().y;
    previous_ = target->position();
    dx_ = delta_.x;
    dy_ = delta_.y;
}

void MoveBy::update(float t) {
    if (!target_) return;
    followDrift(target_, previous_, startX_, startY_);
    Point p(static_cast<float>(startX_ + dx_ * t), static_cast<float>(startY_ + dy_ * t));
    target_->setPosition(p);
    previous_ = p;
}

Action* MoveBy::clone() const {
    return create(static_cast<float>(duration_), delta_);
}

MoveTo* MoveTo::create(float duration, const Point& end) {
    return pooled(new (std::nothrow) MoveTo(duration, end));
}

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    dx_ = static_cast<double>(end_.x) - startX_;
    dy_ = static_cast<double>(end_.y) - startY_;
}

Action* MoveTo::clone() const {
    return create(static_cast<float>(duration_), end_);
}

// ---- JumpBy / JumpTo ----

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    return pooled(new (std::nothrow) JumpBy(duration, delta, height, jumps));
}

void JumpBy::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->position().x;
    startY_ = target->position().y;
    previous_ = target->position();
    dx_ = delta_.x;
    dy_ = delta_.y;
}

void JumpBy::update(float t) {
    if (!target_) return;
    followDrift(target_, previous_, startX_, startY_);
    double frac = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    double y = static_cast<double>(height_) * 4 * frac * (1 - frac) + dy_ * t;
    Point p(static_cast<float>(startX_ + dx_ * t), static_cast<float>(startY_ + y));
    target_->setPosition(p);
    previous_ = p;
}

Action* JumpBy::clone() const {
    return create(static_cast<float>(duration_), delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, const Point& end, float height, int jumps) {
    return pooled(new (std::nothrow) JumpTo(duration, end, height, jumps));
}

void JumpTo::start(Node* target) {
    JumpBy::start(target);
    dx_ = static_cast<double>(end_.x) - startX_;
    dy_ = static_cast<double>(end_.y) - startY_;
}

Action* JumpTo::clone() const {
    return create(static_cast<float>(duration_), end_, height_, jumps_);
}

// ---- BezierBy / BezierTo ----

BezierBy* BezierBy::create(float duration, const BezierPath& path) {
    return pooled(new (std::nothrow) BezierBy(duration, path));
}

void BezierBy::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->position().x;
    startY_ = target->position().y;
    previous_ = target->position();
    const Point pts[3] = {path_.control1, path_.control2, path_.end};
    for (int i = 0; i < 3; ++i) {
        px_[i] = pts[i].x;
        py_[i] = pts[i].y;
    }
}

namespace {
double bezierAt(double c1, double c2, double end, double t) {
    double u = 1 - t;
    return 3 * t * u * u * c1 + 3 * t * t * u * c2 + t * t * t * end;
}
}  // namespace

void BezierBy::update(float t) {
    if (!target_) return;
    followDrift(target_, previous_, startX_, startY_);
    Point p(static_cast<float>(startX_ + bezierAt(px_[0], px_[1], px_[2], t)),
            static_cast<float>(startY_ + bezierAt(py_[0], py_[1], py_[2], t)));
    target_->setPosition(p);
    previous_ = p;
}

Action* BezierBy::clone() const {
    return create(static_cast<float>(duration_), path_);
}

BezierTo* BezierTo::create(float duration, const BezierPath& absolute) {
    return pooled(new (std::nothrow) BezierTo(duration, absolute));
}

void BezierTo::start(Node* target) {
    BezierBy::start(target);
    const Point pts[3] = {absolute_.control1, absolute_.control2, absolute_.end};
    for (int i = 0; i < 3; ++i) {
        px_[i] = static_cast<double>(pts[i].x) - startX_;
        py_[i] = static_cast<double>(pts[i].y) - startY_;
    }
}

Action* BezierTo::clone() const {
    return create(static_cast<float>(duration_), absolute_);
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) {
    return pooled(new (std::nothrow) ScaleTo(duration, scale, scale));
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return pooled(new (std::nothrow) ScaleTo(duration, sx, sy));
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
    toX_ = argX_;
    toY_ = argY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setScale(toX_, toY_);
        return;
    }
    target_->setScale(startX_ + (toX_ - startX_) * t, startY_ + (toY_ - startY_) * t);
}

Action* ScaleTo::clone() const {
    return create(static_cast<float>(duration_), argX_, argY_);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return pooled(new (std::nothrow) ScaleBy(duration, factor, factor));
}
ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    return pooled(new (std::nothrow) ScaleBy(duration, fx, fy));
}

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    toX_ = startX_ * argX_;
    toY_ = startY_ * argY_;
}

Action* ScaleBy::clone() const {
    return create(static_cast<float>(duration_), argX_, argY_);
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(float duration, float degrees) {
    return pooled(new (std::nothrow) RotateTo(duration, degrees));
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
    // The short way round.
    float diff = std::fmod(end_ - start_, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

Action* RotateTo::clone() const {
    return create(static_cast<float>(duration_), end_);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return pooled(new (std::nothrow) RotateBy(duration, degrees));
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

Action* RotateBy::clone() const {
    return create(static_cast<float>(duration_), delta_);
}

// ---- Fades and tint ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return pooled(new (std::nothrow) FadeTo(duration, opacity));
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(clampByte(start_ + (static_cast<float>(end_) - start_) * t));
}

Action* FadeTo::clone() const {
    return create(static_cast<float>(duration_), end_);
}

FadeIn* FadeIn::create(float duration) {
    return pooled(new (std::nothrow) FadeIn(duration));
}
Action* FadeIn::clone() const {
    return create(static_cast<float>(duration_));
}
FadeOut* FadeOut::create(float duration) {
    return pooled(new (std::nothrow) FadeOut(duration));
}
Action* FadeOut::clone() const {
    return create(static_cast<float>(duration_));
}

TintTo* TintTo::create(float duration, const Rgb& color) {
    return pooled(new (std::nothrow) TintTo(duration, color));
}

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->color();
}

void TintTo::update(float t) {
    if (!target_) return;
    auto mix = [t](uint8_t a, uint8_t b) { return clampByte(a + (static_cast<float>(b) - a) * t); };
    target_->setColor(Rgb(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)));
}

Action* TintTo::clone() const {
    return create(static_cast<float>(duration_), end_);
}

// ---- Blink ----

Blink* Blink::create(float duration, int times) {
    return pooled(new (std::nothrow) Blink(duration, times));
}

void Blink::start(Node* target) {
    IntervalAction::start(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || t >= 1.f) return;
    float slice = 1.f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    IntervalAction::stop();
}

Action* Blink::clone() const {
    return create(static_cast<float>(duration_), times_);
}

// ---- Delay ----

Delay* Delay::create(float duration) {
    return pooled(new (std::nothrow) Delay(duration));
}
Action* Delay::clone() const {
    return create(static_cast<float>(duration_));
}

// ---- ProgressTo ----

ProgressTo* ProgressTo::create(float duration, float to) {
    return pooled(new (std::nothrow) ProgressTo(duration, false, 0, to));
}
ProgressTo* ProgressTo::create(float duration, float from, float to) {
    return pooled(new (std::nothrow) ProgressTo(duration, true, from, to));
}

void ProgressTo::start(Node* target) {
    IntervalAction::start(target);
    auto* p = dynamic_cast<Progressive*>(target);
    if (!p) {
        warn("action_target", "ProgressTo on " + target->className());
        start_ = hasFrom_ ? from_ : 0.f;
        return;
    }
    start_ = hasFrom_ ? from_ : p->percent();
}

void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<Progressive*>(target_)) p->setPercent(t == 1.f ? to_ : start_ + (to_ - start_) * t);
}

Action* ProgressTo::clone() const {
    return hasFrom_ ? create(static_cast<float>(duration_), from_, to_) : create(static_cast<float>(duration_), to_);
}

// ---- FrameAnimation ----

FrameAnimation* FrameAnimation::create(const std::vector<std::string>& frames, float delay, bool restore) {
    return pooled(new (std::nothrow) FrameAnimation(frames, delay, restore));
}

void FrameAnimation::start(Node* target) {
    IntervalAction::start(target);
    shown_ = -1;
    auto* d = dynamic_cast<FrameDisplay*>(target);
    if (!d) {
        warn("action_target", "FrameAnimation on " + target->className());
        return;
    }
    original_ = d->shownFrame();
}

void FrameAnimation::update(float t) {
    auto* d = dynamic_cast<FrameDisplay*>(target_);
    if (!d || frames_.empty()) return;
    int n = static_cast<int>(frames_.size());
    // Frame k shows from k × delay on; the small slack keeps float steps from landing late.
    int idx = std::clamp(static_cast<int>(std::floor(t * n + 1e-4f)), 0, n - 1);
    if (idx != shown_) {
        shown_ = idx;
        d->showFrame(frames_[idx]);
    }
}

void FrameAnimation::stop() {
    if (restore_) {
        if (auto* d = dynamic_cast<FrameDisplay*>(target_)) {
            // The frame shown before; a sprite that had none goes back to the first one.
            if (!original_.empty()) {
                d->showFrame(original_);
            } else if (!frames_.empty()) {
                d->showFrame(frames_.front());
            }
        }
    }
    IntervalAction::stop();
}

Action* FrameAnimation::clone() const {
    return create(frames_, delay_, restore_);
}

}  // namespace pf
