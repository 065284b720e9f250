/*
 * Walks the tree depth first, listing a modal layer before searching inside it; the starting node
 * itself is not tested.
 */
#include "ScreenDialogs.h"

#include "Framework/BaseModalLayer.h"
#include "scene/Node.h"

namespace ardelane {

void findDialogs(pf::Node* node, std::vector<pf::Node*>& out) {
    if (node == nullptr) return;
    for (pf::Node* child : node->children()) {
        if (dynamic_cast<BaseModalLayer*>(child) != nullptr) out.push_back(child);
        findDialogs(child, out);
    }
}

}  // namespace ardelane
