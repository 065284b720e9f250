// Action: timed work on a node, advanced by the action manager with the scaled dt.
#pragma once

#include <cstdint>

#include "base/RefCounted.h"

namespace pf {

class Node;

// Hands a freshly made action (null when allocation failed) to the release pool:
// the common last step of every action factory.
template <class T>
T* pooled(T* p) {
    if (p) p->autoRelease();
    return p;
}

class Action : public RefCounted {
public:
    static constexpr int kNoTag = -1;
    // An action ends once elapsed ≥ duration − this, so 1 s ends on the 60th step of 1/60.
    static constexpr double kEndSlack = 1e-6;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    virtual double duration() const { return 0; }
    bool isDone() const { return done_; }
    bool isCancelled() const { return cancelled_; }

    // Called by the manager (and by composites on their children).
    virtual void start(Node* target);
    // Advances by dt seconds; returns the time left over after finishing (0 while running),
    // so sequences and repeats carry it into the next part within the same step.
    virtual double advance(double dt) = 0;
    virtual void stop();
    // Marks the action (and any children) as stopped from inside a callback: composites
    // leave their loop at once.
    virtual void cancel() { cancelled_ = true; }
    // The target is going away: drop it without touching it (children too).
    virtual void forgetTarget() { target_ = nullptr; }
    // A fresh copy, not started.
    virtual Action* clone() const = 0;

protected:
    Action() = default;
    ~Action() override = default;
    void markDone() { done_ = true; }

    Node* target_ = nullptr;
    int tag_ = kNoTag;
    bool done_ = false;
    bool cancelled_ = false;
};

// A finite action running over a duration with an eased-able progress t in [0, 1].
class IntervalAction : public Action {
public:
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }
    void start(Node* target) override;
    double advance(double dt) override;
    // Applies progress t (0 at the start, 1 at the end; easings may leave [0, 1]).
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    double duration_;
    double elapsed_ = 0;
};

// An action that happens at once, in the first step it runs.
class InstantAction : public Action {
public:
    double advance(double dt) override;
    virtual void execute() = 0;
};

}  // namespace pf
