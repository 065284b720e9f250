/*
 * Plays a boss's entrance as a chain of timed steps. init() loads the scene file and puts in the
 * two pictures for the given sin, but leaves everything unseen. show() dims the screen, then
 * reveals the content and starts its timeline. The timeline's frame event leads through
 * onFrameEvent() to hide(), which fades out, calls didHide and removes the layer.
 */
#include "Battle/BossAppearModalLayer.h"

#include <string>

#include "Core/SoundManager.h"
#include "actions/Actions.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

namespace {
const char* const kCsb = "nodes/play/BossAppearNode.csb";
}

BossAppearModalLayer* BossAppearModalLayer::create(ConstEnum::Tsumi tsumi) {
    return pf::createObject<BossAppearModalLayer>(tsumi);
}

bool BossAppearModalLayer::init(ConstEnum::Tsumi tsumi) {
    if (!BaseModalLayer::init()) return false;
    // Starts clear so that the fade in show() has something to rise from; it ends at 180 of 255,
    // leaving the battle faintly visible.
    setOpacity(0);
    contentNode = pf::SceneLoader::load(kCsb);
    if (contentNode == nullptr) return false;
    const std::string n = std::to_string(static_cast<int>(tsumi));
    if (auto* body = dynamic_cast<pf::Sprite*>(contentNode->childByName("body")))
        body->setImage("images/boss/boss_full_" + n + ".png");
    if (auto* name = dynamic_cast<pf::Sprite*>(contentNode->childByName("name")))
        name->setImage("images/boss/bossname_" + n + ".png");
    contentNode->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    // Stays hidden until the dimming is over, or the boss would stand there before show() reveals
    // him.
    contentNode->setVisible(false);
    addChild(contentNode);
    return true;
}

void BossAppearModalLayer::show() {
    runAction(pf::Sequence::create({
        pf::FadeTo::create(0.2f, 180),
        pf::Delay::create(0.2f),
        pf::Call::create([this] {
            contentNode->setVisible(true);
            if (pf::Timeline* timeline = pf::SceneLoader::loadTimeline(kCsb)) {
                contentNode->runAction(timeline);
                // Set before playFrom(), so that an event on the very first frames is heard too.
                timeline->setFrameEventCallback([this](const std::string& name) { onFrameEvent(name); });
                timeline->playFrom(0, false);
            }
        }),
    }));
}

void BossAppearModalLayer::onFrameEvent(const std::string& name) {
    if (name != "DidShowName") return;
    SoundManager::getInstance()->playSoundEffect("attack_0.mp3");
    runAction(pf::Sequence::create({pf::Delay::create(1.0f), pf::Call::create([this] { hide(); })}));
}

void BossAppearModalLayer::hide() {
    contentNode->runAction(pf::FadeOut::create(0.2f));
    runAction(pf::Sequence::create({
        pf::FadeOut::create(0.2f),
        pf::Call::create([this] {
            // Runs before RemoveSelf, while the layer is still in the scene.
            if (didHide) didHide();
        }),
        pf::RemoveSelf::create(true),
    }));
}
