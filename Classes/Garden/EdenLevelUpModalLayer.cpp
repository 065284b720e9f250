/*
 * Slides an upgrade panel in and out and forwards its two buttons to the functions set by the
 * owner. The closing flag, set once by hide, blocks both buttons and a second hide.
 */
#include "Garden/EdenLevelUpModalLayer.h"

#include "Garden/EdenLevelUpNode.h"
#include "actions/Actions.h"
#include "actions/Ease.h"
#include "base/Log.h"
#include "scenefile/SceneLoader.h"

EdenLevelUpModalLayer* EdenLevelUpModalLayer::create(ConstEnum::EdenLevelUpType type) {
    return pf::createObject<EdenLevelUpModalLayer>(type);
}

bool EdenLevelUpModalLayer::init(ConstEnum::EdenLevelUpType type) {
    if (!BaseModalLayer::init()) return false;
    pf::SceneLoader::registerReader("EdenLevelUpNodeReader", EdenLevelUpNodeReader::getInstance);
    panel = dynamic_cast<EdenLevelUpNode*>(pf::SceneLoader::load("nodes/eden/EdenLevelUpNode.csb"));
    if (panel == nullptr) {
        pf::log(pf::LogLevel::Error, "scene_file", "nodes/eden/EdenLevelUpNode.csb: no upgrade panel");
        // The dialog still exists without a panel: show then does nothing and hide removes it at
        // once.
        return true;
    }
    panel->setType(type);
    setCascadeOpacityEnabled(true);
    // Starts one screen height above the middle: with a height of 1000 the panel waits at 1500 and
    // show brings it to 500.
    panel->setPosition(visibleSize.width / 2, visibleSize.height / 2 + visibleSize.height);
    panel->setOnClickLevelUp([this]() {
        if (!closing && onClick) onClick();
    });
    panel->setOnClickComplate([this]() {
        if (!closing && onComplete) onComplete();
    });
    addChild(panel);
    return true;
}

void EdenLevelUpModalLayer::show() {
    if (panel == nullptr) return;
    panel->runAction(pf::Eased::create(pf::MoveTo::create(0.3f, pf::Point(panel->position().x, visibleSize.height / 2)),
                                       pf::Ease::BackOut));
}

void EdenLevelUpModalLayer::hide() {
    if (closing) return;
    closing = true;
    if (panel == nullptr) {
        removeFromParent(true);
        return;
    }
    // Ends a drop that is still running, which would otherwise pull against the move out.
    panel->stopAllActions();
    // The action holds this reference, so the dialog lives until the slide has ended and removed
    // it.
    pf::Ref<EdenLevelUpModalLayer> keep(this);
    panel->runAction(pf::Sequence::create(
        {pf::Eased::create(
             pf::MoveTo::create(0.3f, pf::Point(panel->position().x, visibleSize.height / 2 + visibleSize.height)),
             pf::Ease::BackIn),
         pf::Call::create([keep]() { keep->removeFromParent(true); })}));
}
