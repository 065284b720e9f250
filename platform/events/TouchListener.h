// TouchListener: handlers for one touch at a time; began claims (true) or declines.
#pragma once

#include <functional>

#include "base/RefCounted.h"
#include "events/Touch.h"

namespace pf {

class Node;

class TouchListener final : public RefCounted {
public:
    static TouchListener* create();

    std::function<bool(Touch*)> onBegin;
    std::function<void(Touch*)> onMove;
    std::function<void(Touch*)> onEnd;
    std::function<void(Touch*)> onCancel;

    // Read when a claiming handler returns, so a handler may change it for the current event.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool swallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Set by Events when registered.
    Node* node() const { return node_; }
    int fixedPriority() const { return priority_; }
    bool isRegistered() const { return registered_; }

private:
    friend class Events;
    TouchListener() = default;
    ~TouchListener() override = default;

    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int priority_ = 0;
    uint64_t order_ = 0;
};

}  // namespace pf
