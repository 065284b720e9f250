// Callbacks bound to a node: answers that may come late (an HTTP response, work posted to
// the main thread, a dialog's button) run only while the node that asked is still there.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "base/RefCounted.h"
#include "scene/Node.h"

namespace pf {

// Wraps fn so that a call runs it only while node exists and is on the running stage
// (entered and not yet exited); otherwise the call is dropped. The node is retained
// through the call, so fn may remove it. A null node drops every call. The wrapper takes
// any arguments fn takes and returns nothing.
template <class Fn>
auto whileOnStage(Node* node, Fn fn) {
    std::weak_ptr<Node*> life = node != nullptr ? node->lifeToken() : std::weak_ptr<Node*>();
    return [life = std::move(life), fn = std::move(fn)](auto&&... args) mutable -> void {
        const std::shared_ptr<Node*> held = life.lock();
        if (!held || !(*held)->isRunning()) return;
        Ref<Node> keep(*held);
        fn(std::forward<decltype(args)>(args)...);
    };
}

// Runs fn at the next step through node's own timers: it waits while the node is paused
// or off the stage and is dropped with the node's timers (cleanup, destruction).
void atNextStep(Node* node, std::function<void()> fn);

}  // namespace pf
