/*
 * Switches the storehouse between two displays by toggling named children: the picture for its
 * level, or the building site with its progress bar and time. Pieces are looked up by name on each
 * call, and missing ones are skipped.
 */
#include "Garden/FridgeLayer.h"

#include "Core/Const.h"
#include "Framework/NodeText.h"
#include "Garden/FacilityVisual.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

pf::Node* FridgeLayer::getLoadingBar() const {
    pf::Node* loading = getLoadingContainer();
    return loading == nullptr ? nullptr : loading->childByName("loading_bar");
}

pf::Node* FridgeLayer::getTimeText() const {
    pf::Node* loading = getLoadingContainer();
    return loading == nullptr ? nullptr : loading->childByName("text_time");
}

void FridgeLayer::setLevel(int fridgeLevel) {
    pf::Node* body = requiredChild(this, "body", "FridgeLayer");
    if (body == nullptr) return;
    // The old picture goes first, so a failed load leaves the body empty. With a span of 10, level
    // 25 would give (25 - 1) / 10 + 1 = 3 and load Fridge3.
    body->removeChildren();
    pictureNumber = facilityVisualNumber(fridgeLevel, Const::SPAN_FRIDGE_VISUAL_LEVEL);
    const std::string file = "nodes/eden/fridge/Fridge" + std::to_string(pictureNumber) + ".csb";
    pf::Node* picture = pf::SceneLoader::load(file);
    if (picture == nullptr) return;
    body->addChild(picture);
    if (pf::Timeline* own = pf::SceneLoader::loadTimeline(file)) {
        // The timeline runs on the picture it was loaded with, so replacing the picture takes its
        // animation along.
        picture->runAction(own);
        own->playFrom(0, true);
    }
}

void FridgeLayer::setConstruction() {
    for (const auto& [name, on] : {std::pair{"body", false}, {"construction", true}, {"container_loading", true}})
        if (pf::Node* n = childByName(name)) n->setVisible(on);
}

void FridgeLayer::removeConstruction() {
    for (const auto& [name, on] : {std::pair{"body", true}, {"construction", false}, {"container_loading", false}})
        if (pf::Node* n = childByName(name)) n->setVisible(on);
}

void FridgeLayer::drawTime(float percent, const std::string& text) {
    setNodePercent(getLoadingBar(), percent);
    setNodeText(getTimeText(), text);
}

void FridgeLayer::drawComplate() {
    drawTime(100.f, "完了");
}
