#include "scene/NodeBound.h"

#include <cstdint>
#include <string>

namespace pf {

void atNextStep(Node* node, std::function<void()> fn) {
    if (node == nullptr || !fn) return;
    // Each deferral gets its own key, so two in one step do not replace each other.
    static uint64_t counter = 0;
    node->scheduleOnce([fn = std::move(fn)](float) { fn(); }, 0.f, "pf.next_step." + std::to_string(++counter));
}

}  // namespace pf
