#include "actions/Action.h"

#include <algorithm>

namespace pf {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    cancelled_ = false;
}

void Action::stop() {
    target_ = nullptr;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::advance(double dt) {
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kEndSlack) {
        update(1.f);
        markDone();
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

double InstantAction::advance(double dt) {
    execute();
    markDone();
    return dt;
}

}  // namespace pf
