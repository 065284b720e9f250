/*
 * Shows one of two child nodes according to the tree's status and keeps the tree's looping
 * animation running. The children come from the loaded scene and are looked up by name at each
 * use, so a missing one is skipped. The apples are shown by count, separately from the status.
 */
#include "Garden/TreeLayer.h"

#include <string>

#include "Garden/FacilityVisual.h"
#include "scenefile/SceneLoader.h"

void TreeLayer::onEnter() {
    pf::Node::onEnter();
    // The kept timeline marks the animation as started, so entering the stage again does not add a
    // second loop. If the tree was missing, the next entry tries again.
    if (timeline) return;
    pf::Node* body = childByName("body");
    pf::Node* tree = body == nullptr ? nullptr : body->childByName("tree");
    if (tree == nullptr) return;
    if (pf::Timeline* t = pf::SceneLoader::loadTimeline("nodes/eden/tree/Tree.csb")) {
        timeline = t;
        tree->runAction(t);
        t->playFrom(0, true);
    }
}

void TreeLayer::setStatus(int next) {
    if (next == status) return;
    status = next;
    pf::Node* body = childByName("body");
    pf::Node* construction = childByName("construction");
    auto show = [](pf::Node* n, bool on) {
        if (n != nullptr) n->setVisible(on);
    };
    switch (status) {
        case TreeDataConst::Lock:
            show(body, false);
            show(construction, false);
            break;
        case TreeDataConst::Normal:
            show(body, true);
            show(construction, false);
            break;
        case TreeDataConst::Construction:
            show(body, false);
            show(construction, true);
            break;
        // An unknown status is stored but leaves visibility unchanged.
        default:
            break;
    }
}

pf::Node* TreeLayer::getAppleContainer() const {
    pf::Node* body = childByName("body");
    // The apples hang under the first child of body, whatever its name, so child order matters
    // here.
    if (body == nullptr || body->children().empty()) return nullptr;
    return requiredChild(body->children().front(), "container_apple", "TreeLayer");
}

void TreeLayer::setBearStep(int step) {
    // Stored even when the container is missing. Step 3 shows apple_0 to apple_2, 0 hides all
    // five.
    bearStep = step;
    pf::Node* apples = getAppleContainer();
    if (apples == nullptr) return;
    for (int i = 0; i < kAppleCount; ++i)
        if (pf::Node* apple = apples->childByName("apple_" + std::to_string(i))) apple->setVisible(i < step);
}

void TreeLayer::setLevel(int farmLevel) {
    (void)farmLevel;
    pf::Node* body = childByName("body");
    if (body != nullptr) body->childByName("tree");
}
