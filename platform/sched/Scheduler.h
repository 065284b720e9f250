// The frame scheduler: per-frame updates and timers owned by objects and keyed per owner,
// paused with their owner, and the global time scale.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

class RefCounted;

class Scheduler final {
public:
    using UpdateFn = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    // Timers fire once per elapsed interval, but never more often than this in one step,
    // so a long hitch does not replay minutes of ticks.
    static constexpr int kMaxFiresPerStep = 10;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Multiplies the dt of actions, updates and timers (not the wall clock).
    void setTimeScale(float scale);
    float timeScale() const { return timeScale_; }

    // Per-frame update of an owner (one per owner); lower priority runs first, ties in
    // scheduling order. Scheduling it again replaces the function and priority.
    void scheduleUpdate(RefCounted* owner, int priority, UpdateFn fn);
    void unscheduleUpdate(RefCounted* owner);
    bool hasUpdate(RefCounted* owner) const;

    // A timer keyed by (owner, key). interval 0 fires every step. repeat counts the firings
    // after the first (0 = once, kRepeatForever = until cancelled); delay postpones the first.
    // Scheduling a key again replaces the timer, also from inside its own callback.
    void schedule(RefCounted* owner, const std::string& key, UpdateFn fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.f);
    void unschedule(RefCounted* owner, const std::string& key);
    bool isScheduled(RefCounted* owner, const std::string& key) const;
    // Drops the owner's update and all its timers.
    void unscheduleAll(RefCounted* owner);
    // Drops every entry of every owner (tests, a restart).
    void clear();

    // Paused owners keep their work but it does not run. The state may be set before any
    // work exists, so work scheduled on an owner that is not yet running waits.
    void setPaused(RefCounted* owner, bool paused);
    bool isPaused(RefCounted* owner) const;
    // Forgets the owner entirely (its destructor).
    void forget(RefCounted* owner);

    // Starts a new step: work scheduled from here on runs from the next step.
    void beginStep() { ++step_; }
    // One step of scheduler work with an already scaled dt: updates, then timers.
    void update(float scaledDt);

    size_t updateCount() const;
    size_t timerCount() const;

private:
    struct OwnerState {
        bool paused = false;
    };
    struct Update {
        RefCounted* owner;
        std::shared_ptr<OwnerState> state;
        int priority;
        uint64_t order;
        UpdateFn fn;
        uint64_t addedStep;
        bool dead = false;
    };
    struct Timer {
        RefCounted* owner;
        std::shared_ptr<OwnerState> state;
        std::string key;
        UpdateFn fn;
        float interval;
        unsigned repeat;
        float delay;
        double elapsed = 0;
        unsigned fired = 0;
        uint64_t addedStep;
        bool delayPassed = false;
        bool dead = false;
    };

    std::shared_ptr<OwnerState> stateFor(RefCounted* owner);
    void compact();

    void insertUpdate(std::shared_ptr<Update> u);
    void fireTimer(const std::shared_ptr<Timer>& t, float dt);

    float timeScale_ = 1.f;
    uint64_t nextOrder_ = 0;
    uint64_t step_ = 1;
    bool updating_ = false;
    std::unordered_map<const RefCounted*, std::shared_ptr<OwnerState>> owners_;
    std::vector<std::shared_ptr<Update>> updates_;  // sorted by (priority, order)
    std::vector<std::shared_ptr<Timer>> timers_;    // scheduling order
    // Added while update() runs; merged when it returns.
    std::vector<std::shared_ptr<Update>> newUpdates_;
    std::vector<std::shared_ptr<Timer>> newTimers_;
    std::unordered_map<const RefCounted*, std::shared_ptr<Update>> updateByOwner_;
};

}  // namespace pf
