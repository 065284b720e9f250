#include "actions/CompositeActions.h"

#include <algorithm>
#include <limits>
#include <new>

namespace pf {

namespace {

std::vector<Action*> nonNull(const std::vector<Action*>& in) {
    std::vector<Action*> out;
    out.reserve(in.size());
    for (Action* a : in)
        if (a) out.push_back(a);
    return out;
}

double sumDurations(const std::vector<Action*>& actions) {
    double d = 0;
    for (Action* a : actions)
        if (a) d += a->duration();
    return d;
}

double maxDuration(const std::vector<Action*>& actions) {
    double d = 0;
    for (Action* a : actions)
        if (a) d = std::max(d, a->duration());
    return d;
}

// Guards a zero-length body repeated for ever from spinning within one step.
constexpr int kMaxRoundsPerStep = 1000;
}  // namespace

void CompositeAction::update(float t) {
    double wanted = static_cast<double>(t) * duration_;
    double dt = wanted - elapsed_;
    if (dt > 0 && !isDone()) advance(dt);
}

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    return pooled(new (std::nothrow) Sequence(nonNull(actions)));
}

Sequence::Sequence(const std::vector<Action*>& actions) : CompositeAction(sumDurations(actions)), actions_(actions) {
    for (Action* a : actions_) a->retain();
}

Sequence::~Sequence() {
    for (Action* a : actions_) a->release();
}

void Sequence::start(Node* target) {
    IntervalAction::start(target);
    current_ = 0;
    currentStarted_ = false;
}

double Sequence::advance(double dt) {
    elapsed_ += dt;
    while (current_ < actions_.size()) {
        Action* a = actions_[current_];
        if (!currentStarted_) {
            a->start(target_);
            currentStarted_ = true;
        }
        dt = a->advance(dt);
        if (cancelled_) return 0;
        if (!a->isDone()) return 0;
        a->stop();
        ++current_;
        currentStarted_ = false;
    }
    markDone();
    return dt;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    IntervalAction::stop();
}

void Sequence::cancel() {
    for (Action* a : actions_) a->cancel();
    IntervalAction::cancel();
}

void Sequence::forgetTarget() {
    for (Action* a : actions_) a->forgetTarget();
    IntervalAction::forgetTarget();
}

Action* Sequence::clone() const {
    std::vector<Action*> copies;
    for (Action* a : actions_) copies.push_back(a->clone());
    return create(copies);
}

// ---- Parallel ----

Parallel* Parallel::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Parallel* Parallel::create(const std::vector<Action*>& actions) {
    return pooled(new (std::nothrow) Parallel(nonNull(actions)));
}

Parallel::Parallel(const std::vector<Action*>& actions) : CompositeAction(maxDuration(actions)), actions_(actions) {
    for (Action* a : actions_) a->retain();
}

Parallel::~Parallel() {
    for (Action* a : actions_) a->release();
}

void Parallel::start(Node* target) {
    IntervalAction::start(target);
    finished_.assign(actions_.size(), false);
    for (Action* a : actions_) a->start(target);
}

double Parallel::advance(double dt) {
    elapsed_ += dt;
    bool allDone = true;
    double left = dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        double l = actions_[i]->advance(dt);
        if (cancelled_) return 0;
        if (actions_[i]->isDone()) {
            finished_[i] = true;
            actions_[i]->stop();
            left = std::min(left, l);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    markDone();
    return left;
}

void Parallel::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    IntervalAction::stop();
}

void Parallel::cancel() {
    for (Action* a : actions_) a->cancel();
    IntervalAction::cancel();
}

void Parallel::forgetTarget() {
    for (Action* a : actions_) a->forgetTarget();
    IntervalAction::forgetTarget();
}

Action* Parallel::clone() const {
    std::vector<Action*> copies;
    for (Action* a : actions_) copies.push_back(a->clone());
    return create(copies);
}

// ---- Repeat ----

Repeat* Repeat::create(Action* action, unsigned times) {
    if (!action) return nullptr;
    return pooled(new (std::nothrow) Repeat(action, times));
}

Repeat::Repeat(Action* action, unsigned times)
    : CompositeAction(action->duration() * times), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::start(Node* target) {
    IntervalAction::start(target);
    completed_ = 0;
    if (times_ > 0) inner_->start(target);
}

double Repeat::advance(double dt) {
    elapsed_ += dt;
    if (times_ == 0) {
        markDone();
        return dt;
    }
    for (;;) {
        double left = inner_->advance(dt);
        if (cancelled_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        ++completed_;
        if (completed_ >= times_) {
            markDone();
            return left;
        }
        inner_->start(target_);
        dt = left;
    }
}

void Repeat::stop() {
    if (completed_ < times_ && !isDone()) inner_->stop();
    IntervalAction::stop();
}

void Repeat::cancel() {
    inner_->cancel();
    IntervalAction::cancel();
}

void Repeat::forgetTarget() {
    inner_->forgetTarget();
    IntervalAction::forgetTarget();
}

Action* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) return nullptr;
    return pooled(new (std::nothrow) RepeatForever(action));
}

RepeatForever::RepeatForever(Action* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

double RepeatForever::duration() const {
    return std::numeric_limits<double>::infinity();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

double RepeatForever::advance(double dt) {
    for (int round = 0; round < kMaxRoundsPerStep; ++round) {
        double left = inner_->advance(dt);
        if (cancelled_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        inner_->start(target_);
        if (inner_->duration() <= kEndSlack) return 0;  // one round per step
        dt = left;
    }
    return 0;
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::cancel() {
    inner_->cancel();
    Action::cancel();
}

void RepeatForever::forgetTarget() {
    inner_->forgetTarget();
    Action::forgetTarget();
}

Action* RepeatForever::clone() const {
    return create(inner_->clone());
}

}  // namespace pf
