// The timed actions: moves, jumps, curves, scales, rotations, fades, tints, blinks,
// delays, progress and frame animation.
#pragma once

#include <string>
#include <vector>

#include "actions/Action.h"
#include "base/Geometry.h"

namespace pf {

// Moves, jumps and curves stack: each step shifts the start by whatever moved the node
// since the action's last write, so concurrent moves on one node add up.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const Point& delta);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    MoveBy(float duration, const Point& delta) : IntervalAction(duration), delta_(delta) {}
    Point delta_;
    double dx_ = 0, dy_ = 0;
    double startX_ = 0, startY_ = 0;
    Point previous_;
};

class MoveTo final : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& end);
    void start(Node* target) override;  // fixes the delta from the position at start
    Action* clone() const override;

private:
    MoveTo(float duration, const Point& end) : MoveBy(duration, Point()), end_(end) {}
    Point end_;
};

class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    JumpBy(float duration, const Point& delta, float height, int jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Point delta_;
    float height_;
    int jumps_;
    double dx_ = 0, dy_ = 0;
    double startX_ = 0, startY_ = 0;
    Point previous_;
};

class JumpTo final : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& end, float height, int jumps);
    void start(Node* target) override;
    Action* clone() const override;

private:
    JumpTo(float duration, const Point& end, float height, int jumps)
        : JumpBy(duration, Point(), height, jumps), end_(end) {}
    Point end_;
};

// A cubic Bezier from the start through two control points to the end, all relative to
// the start.
struct BezierPath {
    Point control1;
    Point control2;
    Point end;
};

class BezierBy : public IntervalAction {
public:
    static BezierBy* create(float duration, const BezierPath& path);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    BezierBy(float duration, const BezierPath& path) : IntervalAction(duration), path_(path) {}
    BezierPath path_;
    double px_[3] = {0, 0, 0}, py_[3] = {0, 0, 0};  // control 1, control 2, end; from the start
    double startX_ = 0, startY_ = 0;
    Point previous_;
};

// Control points and end given in the parent's space.
class BezierTo final : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierPath& absolute);
    void start(Node* target) override;
    Action* clone() const override;

private:
    BezierTo(float duration, const BezierPath& absolute) : BezierBy(duration, {}), absolute_(absolute) {}
    BezierPath absolute_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float sx, float sy);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), argX_(sx), argY_(sy) {}
    float argX_, argY_;
    float toX_ = 1, toY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale at start by the factor.
class ScaleBy final : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float fx, float fy);
    void start(Node* target) override;
    Action* clone() const override;

private:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy) {}
};

class RotateTo final : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    float end_;
    float start_ = 0, delta_ = 0;
};

class RotateBy final : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);
    Action* clone() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);
    Action* clone() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo final : public IntervalAction {
public:
    static TintTo* create(float duration, const Rgb& color);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    TintTo(float duration, const Rgb& color) : IntervalAction(duration), end_(color) {}
    Rgb end_;
    Rgb start_;
};

// Toggles visibility `times` times over the duration; restores the visibility it found.
class Blink final : public IntervalAction {
public:
    static Blink* create(float duration, int times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;

private:
    Blink(float duration, int times) : IntervalAction(duration), times_(times < 1 ? 1 : times) {}
    int times_;
    bool originalVisible_ = true;
};

class Delay final : public IntervalAction {
public:
    static Delay* create(float duration);
    void update(float) override {}
    Action* clone() const override;

private:
    explicit Delay(float duration) : IntervalAction(duration) {}
};

// Percent of a Progressive node (a progress bar), from its value at start or a given one.
class ProgressTo final : public IntervalAction {
public:
    static ProgressTo* create(float duration, float to);
    static ProgressTo* create(float duration, float from, float to);
    void start(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    ProgressTo(float duration, bool hasFrom, float from, float to)
        : IntervalAction(duration), hasFrom_(hasFrom), from_(from), to_(to) {}
    bool hasFrom_;
    float from_;
    float to_;
    float start_ = 0;
};

// Shows named sprite frames one after another on a FrameDisplay node (a sprite), `delay`
// seconds each; with restore, the frame shown before comes back at the end.
class FrameAnimation final : public IntervalAction {
public:
    static FrameAnimation* create(const std::vector<std::string>& frames, float delay, bool restore = false);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    const std::vector<std::string>& frames() const { return frames_; }

private:
    FrameAnimation(const std::vector<std::string>& frames, float delay, bool restore)
        : IntervalAction(delay * static_cast<float>(frames.size())),
          frames_(frames),
          delay_(delay),
          restore_(restore) {}
    std::vector<std::string> frames_;
    float delay_;
    bool restore_;
    int shown_ = -1;
    std::string original_;
};

}  // namespace pf
