#pragma once
// The listener store behind Events' named events (the game dispatches and listens
// through Stage::events(), which binds listeners to nodes and checks the thread).
// Named events without payload. Dispatch is synchronous, in registration
// order. A listener removed during a dispatch (by itself or another) is not
// called afterwards; one added during a dispatch first hears the next one.
// Listeners may belong to an owner and are dropped with it (offOwner);
// listeners whose owner is not active (see setOwnerActive) are skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pf {

class CustomEvents {
public:
    using Handle = uint64_t;

    static CustomEvents& instance();

    Handle on(const std::string& name, std::function<void()> fn, const void* owner = nullptr);
    void off(Handle handle);
    void offOwner(const void* owner);
    void offName(const std::string& name);
    void dispatch(const std::string& name);
    void setOwnerActive(std::function<bool(const void*)> isActive);

    size_t listenerCount(const std::string& name) const;
    void clear();  // tests

private:
    CustomEvents() = default;
    struct Listener {
        Handle handle;
        std::string name;
        std::function<void()> fn;
        const void* owner;
        bool removed = false;
    };
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    std::function<bool(const void*)> isActive_;
    Handle next_ = 1;
};

}  // namespace pf
