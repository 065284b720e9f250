/*
 * Runs updates and then timers, and lets their callbacks change the schedule during the walk.
 * Cancelling only marks an entry dead, and work added meanwhile goes to side lists; compact erases
 * the dead and merges the new once the walk ends. Entries share their owner's state, so one
 * setPaused call reaches all of them. beginStep has to come before update in each step, because an
 * entry is skipped until the step number has passed the one it was added in.
 */
#include "sched/Scheduler.h"

#include <algorithm>

#include "base/RefCounted.h"
#include "base/Trace.h"
#include "sched/MainThread.h"

namespace pf {

namespace {
// Sums of step times can fall just short of an interval through rounding; within this margin a
// timer still fires now instead of one step late.
constexpr double kSlack = 1e-6;

// Keeps the owner alive through a callback that may release it.
struct OwnerHold {
    explicit OwnerHold(RefCounted* o) : owner(o) {
        if (owner) owner->retain();
    }
    ~OwnerHold() {
        if (owner) owner->release();
    }
    RefCounted* owner;
};
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::setTimeScale(float scale) {
    timeScale_ = scale < 0.f ? 0.f : scale;
}

std::shared_ptr<Scheduler::OwnerState> Scheduler::stateFor(RefCounted* owner) {
    auto it = owners_.find(owner);
    if (it != owners_.end()) return it->second;
    auto state = std::make_shared<OwnerState>();
    owners_.emplace(owner, state);
    return state;
}

void Scheduler::insertUpdate(std::shared_ptr<Update> u) {
    // Order numbers only grow, so a new entry lands behind those of equal priority.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), u, [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    updates_.insert(pos, std::move(u));
}

void Scheduler::scheduleUpdate(RefCounted* owner, int priority, UpdateFn fn) {
    MainThread::expectMain("Scheduler::scheduleUpdate");
    if (!fn) {
        warn("schedule_empty", "an update without a function");
        return;
    }
    // A replacement is a new entry, so a function replacing itself keeps running safely.
    unscheduleUpdate(owner);
    // Stamped with the current step: an update scheduled during step 5 first runs in step 6.
    auto u = std::make_shared<Update>(Update{owner, stateFor(owner), priority, nextOrder_++, std::move(fn), step_});
    updateByOwner_[owner] = u;
    // Inserting into updates_ during the walk could shift entries and make the loop run one twice.
    if (updating_) {
        newUpdates_.push_back(std::move(u));
    } else {
        insertUpdate(std::move(u));
    }
}

void Scheduler::unscheduleUpdate(RefCounted* owner) {
    auto it = updateByOwner_.find(owner);
    if (it == updateByOwner_.end()) return;
    it->second->dead = true;
    updateByOwner_.erase(it);
}

bool Scheduler::hasUpdate(RefCounted* owner) const {
    return updateByOwner_.count(owner) != 0;
}

void Scheduler::schedule(RefCounted* owner, const std::string& key, UpdateFn fn, float interval, unsigned repeat,
                         float delay) {
    MainThread::expectMain("Scheduler::schedule");
    if (!fn) {
        warn("schedule_empty", "timer \"" + key + "\" without a function");
        return;
    }
    // The replacement starts afresh, with no elapsed time or firings carried over, and goes to the
    // end of the order.
    unschedule(owner, key);
    auto t = std::make_shared<Timer>();
    t->owner = owner;
    t->state = stateFor(owner);
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval < 0.f ? 0.f : interval;
    t->repeat = repeat;
    t->delay = delay < 0.f ? 0.f : delay;
    t->addedStep = step_;
    if (updating_) {
        newTimers_.push_back(std::move(t));
    } else {
        timers_.push_back(std::move(t));
    }
}

void Scheduler::unschedule(RefCounted* owner, const std::string& key) {
    // Both lists are searched, since a timer added during the running update is still in
    // newTimers_.
    for (auto* list : {&timers_, &newTimers_})
        for (auto& t : *list)
            if (!t->dead && t->owner == owner && t->key == key) t->dead = true;
}

bool Scheduler::isScheduled(RefCounted* owner, const std::string& key) const {
    for (const auto* list : {&timers_, &newTimers_})
        for (const auto& t : *list)
            if (!t->dead && t->owner == owner && t->key == key) return true;
    return false;
}

void Scheduler::unscheduleAll(RefCounted* owner) {
    unscheduleUpdate(owner);
    for (auto* list : {&timers_, &newTimers_})
        for (auto& t : *list)
            if (t->owner == owner) t->dead = true;
}

void Scheduler::forget(RefCounted* owner) {
    unscheduleAll(owner);
    // The paused flag goes too, so a new object at the same address does not inherit it. Dead
    // entries still hold the state through their own pointer.
    owners_.erase(owner);
}

void Scheduler::clear() {
    for (auto& u : updates_) u->dead = true;
    for (auto& u : newUpdates_) u->dead = true;
    for (auto& t : timers_) t->dead = true;
    for (auto& t : newTimers_) t->dead = true;
    updateByOwner_.clear();
    owners_.clear();
    // During an update the entries are only marked, as erasing them would change the lists under
    // the walk; Finish compacts them afterwards.
    if (!updating_) compact();
}

void Scheduler::setPaused(RefCounted* owner, bool paused) {
    stateFor(owner)->paused = paused;
}

bool Scheduler::isPaused(RefCounted* owner) const {
    auto it = owners_.find(owner);
    return it != owners_.end() && it->second->paused;
}

size_t Scheduler::updateCount() const {
    return updateByOwner_.size();
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto* list : {&timers_, &newTimers_})
        for (const auto& t : *list) n += t->dead ? 0 : 1;
    return n;
}

void Scheduler::fireTimer(const std::shared_ptr<Timer>& t, float dt) {
    OwnerHold hold(t->owner);
    // The shared pointer held by the caller keeps fn alive even if the timer replaces itself.
    t->fn(dt);
}

void Scheduler::update(float scaledDt) {
    updating_ = true;
    // A callback that throws must not leave the scheduler thinking it is still updating.
    struct Finish {
        Scheduler* self;
        ~Finish() {
            self->updating_ = false;
            self->compact();
        }
    } finish{this};
    // Updates: by priority, then scheduling order.
    for (size_t i = 0; i < updates_.size(); ++i) {
        std::shared_ptr<Update> u = updates_[i];
        if (u->dead || u->state->paused || u->addedStep >= step_) continue;
        OwnerHold hold(u->owner);
        u->fn(scaledDt);
    }
    // Timers: scheduling order, once per elapsed interval, at most kMaxFiresPerStep.
    for (size_t i = 0; i < timers_.size(); ++i) {
        std::shared_ptr<Timer> t = timers_[i];
        // A paused timer gathers no time, so it later continues from where it stood.
        if (t->dead || t->state->paused || t->addedStep >= step_) continue;
        t->elapsed += scaledDt;
        int fires = 0;
        while (!t->dead) {
            float fireDt;
            if (!t->delayPassed) {
                if (t->delay <= 0.f) {
                    t->delayPassed = true;
                    continue;
                }
                // The first firing after a delay comes when the delay ends, not an interval later.
                // With delay 1 and interval 0.5, firings fall at 1, 1.5 and 2.
                if (t->elapsed < t->delay - kSlack) break;
                t->elapsed -= t->delay;
                t->delayPassed = true;
                fireDt = t->delay;
            } else if (t->interval <= 0.f) {
                // Without an interval nothing would end the loop, so one firing per step is the
                // limit, counting one made by the delay.
                if (fires > 0) break;
                t->elapsed = 0;
                fireDt = scaledDt;
            } else {
                if (t->elapsed < t->interval - kSlack) break;
                // The remainder is kept: with interval 0.5, a step of 1.2 fires twice and leaves
                // 0.2 for the next step.
                t->elapsed -= t->interval;
                fireDt = t->interval;
            }
            ++fires;
            // fired still counts the earlier calls only: repeat 2 makes the third firing the last.
            bool last = t->repeat != kRepeatForever && t->fired >= t->repeat;
            ++t->fired;
            if (last) t->dead = true;  // before the call, so it may schedule the key anew
            fireTimer(t, fireDt);
            if (fires >= kMaxFiresPerStep) {
                // Drops the backlog of a long step: with interval 0.1, a step of 5 fires ten times
                // and forgets the remaining 4. A remainder of up to one interval is kept.
                if (t->elapsed > t->interval) t->elapsed = 0;
                break;
            }
        }
        // Firing within the slack can leave a tiny negative remainder.
        if (t->elapsed < 0) t->elapsed = 0;
    }
}

void Scheduler::compact() {
    // Erasing keeps the order of the survivors, which insertUpdate relies on for its binary
    // search. Entries added and cancelled within the same update are never merged.
    std::erase_if(updates_, [](const auto& u) { return u->dead; });
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
    for (auto& u : newUpdates_)
        if (!u->dead) insertUpdate(std::move(u));
    newUpdates_.clear();
    for (auto& t : newTimers_)
        if (!t->dead) timers_.push_back(std::move(t));
    newTimers_.clear();
}

}  // namespace pf
