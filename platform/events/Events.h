// Events: the touch dispatcher (node-bound and fixed-priority listeners) and the named
// custom events, with listeners bound to a node's lifetime.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "events/Touch.h"
#include "events/TouchListener.h"

namespace pf {

class Node;

class Events final {
public:
    using Handle = uint64_t;

    Events();
    ~Events();
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    // ---- Touch listeners (retained while registered) ----
    // Scene-graph priority: front-most node first by z and tree order, newest first on one
    // node; paused while the node is not running; removed with the node.
    void addListener(TouchListener* listener, Node* node);
    // Fixed priority (not 0): below 0 before every node-bound listener, above 0 after.
    void addListener(TouchListener* listener, int fixedPriority);
    void removeListener(TouchListener* listener);
    void removeListenersOf(Node* node);
    void removeAllTouchListeners();
    size_t touchListenerCount() const;
    // Whether a touch listener is bound to the node, enabled and not paused: the node can
    // claim a touch that reaches it.
    bool takesTouches(const Node* node) const;

    // ---- Touch dispatch (design coordinates) ----
    // Each touch id is dispatched on its own; a began for an id that is down is ignored,
    // moves/ends for an id that is not down are ignored.
    void dispatchTouch(TouchPhase phase, int id, const Point& location);
    // Cancels every touch that is down (a scene change, the app going to the background).
    void cancelAllTouches();
    bool isTouchDown(int id) const;
    // While blocked (a running fade) touches are dropped.
    void setTouchesBlocked(bool blocked) { blocked_ = blocked; }
    bool touchesBlocked() const { return blocked_; }

    // ---- Custom events (synchronous, registration order) ----
    Handle on(const std::string& name, std::function<void()> fn);
    // Bound to the node: paused while it is not running, removed with it.
    Handle on(const std::string& name, std::function<void()> fn, Node* node);
    void off(Handle handle);
    void off(const std::string& name);
    void dispatch(const std::string& name);

private:
    struct Down {
        Touch touch;
        std::vector<TouchListener*> claimers;  // retained, in began order
    };

    std::vector<TouchListener*> orderedForBegan();
    bool isPaused(const TouchListener* l) const;
    void deliver(TouchPhase phase, Down& down);
    void installOwnerQuery();

    std::vector<TouchListener*> listeners_;  // retained
    uint64_t nextOrder_ = 0;
    std::map<int, std::shared_ptr<Down>> down_;
    bool blocked_ = false;
    std::unordered_set<const void*> boundNodes_;
};

}  // namespace pf
