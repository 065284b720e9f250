/*
 * Loops the angel's animation and shows an upgrade's progress as a bar and a text beside it.
 */
#include "Garden/ConstructionAngelLayer.h"

#include "Framework/NodeText.h"
#include "Garden/FacilityVisual.h"
#include "scenefile/SceneLoader.h"

void ConstructionAngelLayer::onEnter() {
    pf::Node::onEnter();
    // A re-entry keeps the timeline already made. If "body" was absent, nothing was stored and the
    // next entry tries again.
    if (timeline) return;
    pf::Node* body = childByName("body");
    if (body == nullptr) return;
    if (pf::Timeline* t = pf::SceneLoader::loadTimeline("nodes/AngelUrielNode.csb")) {
        timeline = t;
        // The timeline comes from the angel's own file, so it runs on "body" and not on this
        // layer.
        body->runAction(t);
        t->playFrom(0, true);
    }
}

void ConstructionAngelLayer::setVisibleTime(bool visible) {
    for (pf::Node* child : children())
        if (child->name() != "body") child->setVisible(visible);
}

void ConstructionAngelLayer::drawTime(float percent, const std::string& text) {
    setNodePercent(getLoadingBar(), percent);
    setNodeText(getTimeText(), text);
}

void ConstructionAngelLayer::drawComplate() {
    drawTime(100.f, "完了");
}
