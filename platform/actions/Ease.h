// Easing curves and the eased wrapper around an interval action.
#pragma once

#include "actions/Action.h"

namespace pf {

enum class Ease {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    BounceOut,
    ExponentialIn,
    ExponentialOut,
};

// The standard curve at t in [0, 1].
float easeValue(Ease ease, float t);

class Eased final : public IntervalAction {
public:
    static Eased* create(IntervalAction* inner, Ease ease);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;
    void cancel() override;
    void forgetTarget() override;
    Action* clone() const override;
    IntervalAction* inner() const { return inner_; }
    Ease ease() const { return ease_; }

private:
    Eased(IntervalAction* inner, Ease ease);
    ~Eased() override;
    IntervalAction* inner_;
    Ease ease_;
};

}  // namespace pf
