/*
 * Keeps named listeners in registration order and calls those that match a dispatched name.
 * Dispatch works on a snapshot of shared pointers and runs handlers with the mutex free, so a
 * handler may add, remove or dispatch in turn. Each removal path therefore also sets the removed
 * flag, which is how a dispatch already under way learns of it.
 */
#include "events/CustomEvents.h"

#include <algorithm>

#include "base/Trace.h"
#include "sched/MainThread.h"

namespace pf {

CustomEvents& CustomEvents::instance() {
    static CustomEvents* e = new CustomEvents();
    return *e;
}

CustomEvents::Handle CustomEvents::on(const std::string& name, std::function<void()> fn, const void* owner) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto l = std::make_shared<Listener>();
    // Handles start at 1 and are not reused, which leaves 0 free to mean no listener, as
    // Events::on uses it.
    l->handle = next_++;
    l->name = name;
    l->fn = std::move(fn);
    l->owner = owner;
    listeners_.push_back(l);
    return l->handle;
}

void CustomEvents::off(Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l->handle == handle; });
    if (it == listeners_.end()) return;
    (*it)->removed = true;
    listeners_.erase(it);
}

void CustomEvents::offOwner(const void* owner) {
    // Listeners without an owner store null, so without this check a null argument would remove
    // all of them.
    if (!owner) return;
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(listeners_, [&](auto& l) {
        if (l->owner != owner) return false;
        l->removed = true;
        return true;
    });
}

void CustomEvents::offName(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(listeners_, [&](auto& l) {
        if (l->name != name) return false;
        l->removed = true;
        return true;
    });
}

void CustomEvents::dispatch(const std::string& name) {
    MainThread::expectMain("CustomEvents::dispatch");
    std::vector<std::shared_ptr<Listener>> snapshot;
    std::function<bool(const void*)> isActive;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& l : listeners_)
            if (l->name == name) snapshot.push_back(l);
        isActive = isActive_;
    }
    Trace::instance().record("event.custom", name);
    for (auto& l : snapshot) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Checked just before each call, because an earlier handler of this same dispatch may
            // have removed the listener.
            if (l->removed) continue;
        }
        // Skipped for this dispatch only; the listener stays registered and hears later ones once
        // its owner is active.
        if (l->owner && isActive && !isActive(l->owner)) continue;
        // The shared pointer keeps the function alive even if the listener
        // removes itself while it runs.
        std::function<void()> fn = l->fn;
        if (fn) fn();
    }
}

void CustomEvents::setOwnerActive(std::function<bool(const void*)> isActive) {
    std::lock_guard<std::mutex> lock(mutex_);
    isActive_ = std::move(isActive);
}

size_t CustomEvents::listenerCount(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l->name == name; }));
}

void CustomEvents::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Flagged first so that a running dispatch stops calling them too.
    for (auto& l : listeners_) l->removed = true;
    listeners_.clear();
}

}  // namespace pf
