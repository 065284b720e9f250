/*
 * Leads the clear overlay through its stages on a single timeline. show dims the backdrop and,
 * half a second later, plays "kemuri"; the end of that sets tapReady and starts the looping text,
 * and from then on a tap can reach onTap.
 */
#include "Battle/ClearModalLayer.h"

#include "Core/SoundManager.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

namespace {
const char* const kCsb = "nodes/play/ClearNode.csb";
}

bool ClearModalLayer::init() {
    if (!BaseModalLayer::init()) return false;
    setOpacity(0);
    contentNode = pf::SceneLoader::load(kCsb);
    if (contentNode == nullptr) return false;
    contentNode->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    contentNode->setVisible(false);
    addChild(contentNode);
    // The timeline is attached once here and show only picks animations on it by name, so init
    // fails without it.
    timeline = pf::SceneLoader::loadTimeline(kCsb);
    if (timeline == nullptr) return false;
    contentNode->runAction(timeline);
    return true;
}

void ClearModalLayer::addListener() {
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [this](pf::Touch*) { return onTouchBegan(); };
    pf::Stage::instance().events().addListener(listener, this);
}

bool ClearModalLayer::onTouchBegan() {
    // Early touches are still claimed, so they don't reach what lies below.
    if (!tapReady) return true;
    SoundManager::getInstance()->playSoundEffect("click.mp3");
    if (onTap) {
        // Cleared before the call, so a second tap can't run the continuation again. With no onTap
        // set it stays true.
        tapReady = false;
        // The continuation may replace the screen; keep the overlay alive until it returns.
        retain();
        // Calling a copy keeps the function whole even if it sets a new onTap while running.
        std::function<void()> fn = onTap;
        fn();
        release();
    }
    return true;
}

void ClearModalLayer::show() {
    SoundManager::getInstance()->playSoundEffect("boss_crushing.mp3");
    runAction(pf::FadeTo::create(0.3f, 180));
    contentNode->runAction(pf::Sequence::create({
        pf::Delay::create(0.5f),
        pf::Show::create(),
        pf::Call::create([this] {
            timeline->setAnimationEndCallback("kemuri", [this] {
                tapReady = true;
                timeline->playAnimation("roop_text", true);
            });
            timeline->playAnimation("kemuri", false);
        }),
    }));
}
