// Actions made of actions: in order, at once, repeated.
#pragma once

#include <initializer_list>
#include <vector>

#include "actions/Action.h"

namespace pf {

// Composites are interval actions too, so they can be eased; their update(t) moves their
// clock forward to t × duration.
class CompositeAction : public IntervalAction {
public:
    void update(float t) override;

protected:
    explicit CompositeAction(double duration) : IntervalAction(duration) {}
};

class Sequence final : public CompositeAction {
public:
    // Null entries are skipped. An empty sequence finishes at once.
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void cancel() override;
    void forgetTarget() override;
    Action* clone() const override;

private:
    explicit Sequence(const std::vector<Action*>& actions);
    ~Sequence() override;
    std::vector<Action*> actions_;  // retained
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Parallel final : public CompositeAction {
public:
    static Parallel* create(std::initializer_list<Action*> actions);
    static Parallel* create(const std::vector<Action*>& actions);
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void cancel() override;
    void forgetTarget() override;
    Action* clone() const override;

private:
    explicit Parallel(const std::vector<Action*>& actions);
    ~Parallel() override;
    std::vector<Action*> actions_;  // retained
    std::vector<bool> finished_;
};

class Repeat final : public CompositeAction {
public:
    static Repeat* create(Action* action, unsigned times);
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void cancel() override;
    void forgetTarget() override;
    Action* clone() const override;
    unsigned completed() const { return completed_; }

private:
    Repeat(Action* action, unsigned times);
    ~Repeat() override;
    Action* inner_;  // retained
    unsigned times_;
    unsigned completed_ = 0;
};

class RepeatForever final : public Action {
public:
    static RepeatForever* create(Action* action);
    double duration() const override;
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    void cancel() override;
    void forgetTarget() override;
    Action* clone() const override;
    Action* inner() const { return inner_; }

private:
    explicit RepeatForever(Action* action);
    ~RepeatForever() override;
    Action* inner_;  // retained
};

}  // namespace pf
