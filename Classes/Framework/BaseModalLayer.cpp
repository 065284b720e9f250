/*
 * Gives dialogs their touch barrier and two pairs of panel animations, by scale and by slide.
 * init() sets the dim colour and then installs the listener through the virtual addListener(). A
 * subclass shows its panel with one pair and closes with the matching hide call, whose last step
 * removes the whole dialog, not just the panel.
 */
#include "Framework/BaseModalLayer.h"

#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scenefile/SceneLoader.h"

BaseModalLayer::BaseModalLayer() : visibleSize(pf::Stage::instance().visibleSize()) {}

BaseModalLayer::~BaseModalLayer() = default;

bool BaseModalLayer::init() {
    if (!pf::ColorLayer::init(pf::Rgba(0, 0, 0, 180))) return false;
    addListener();
    return true;
}

void BaseModalLayer::addListener() {
    takeEveryTouch(this);
}

// The listener is registered for `node`. Claiming the touch in onBegin and swallowing it work
// together: the first accepts it, the second keeps it from listeners further down.
void BaseModalLayer::takeEveryTouch(pf::Node* node) {
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [](pf::Touch*) { return true; };
    pf::Stage::instance().events().addListener(listener, node);
}

pf::Node* BaseModalLayer::loadPanel(const std::string& path) {
    pf::Node* panel = pf::SceneLoader::load(path);
    if (panel == nullptr) return nullptr;
    panel->setCascadeOpacityEnabled(true);
    panel->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    panel->setScale(0.f);
    addChild(panel);
    return panel;
}

// A null node returns before anything is scheduled, so onShown does not run either;
// hideWithScale() treats its callback the same way.
void BaseModalLayer::showWithScale(pf::Node* node, const std::function<void()>& onShown) {
    if (node == nullptr) return;
    node->setScale(0.f);
    std::function<void()> done = onShown;
    node->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.1f),
        pf::ScaleTo::create(0.1f, 1.0f),
        pf::Call::create([done]() {
            if (done) done();
        }),
    }));
}

void BaseModalLayer::hideWithScale(pf::Node* node, const std::function<void()>& onHidden) {
    if (node == nullptr) return;
    std::function<void()> done = onHidden;
    node->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.1f),
        pf::ScaleTo::create(0.1f, 0.f),
        pf::Call::create([this, done]() {
            // The callback may be the last holder of the owner's state; keep the dialog
            // alive until it has left its parent.
            retain();
            if (done) done();
            removeFromParent(true);
            release();
        }),
    }));
}

void BaseModalLayer::showWithSlide(pf::Node* node, float lift) {
    if (node == nullptr) return;
    node->runAction(pf::Eased::create(
        pf::MoveTo::create(0.3f, pf::Point(node->position().x, visibleSize.height / 2 + lift)), pf::Ease::BackOut));
}

// Running actions are stopped first, so that an unfinished slide-in does not compete for the
// position. With a visible height of 1000 the target is y 500 + 1000 = 1500.
void BaseModalLayer::hideWithSlide(pf::Node* node) {
    if (node == nullptr) return;
    node->stopAllActions();
    node->runAction(pf::Sequence::create({
        pf::Eased::create(
            pf::MoveTo::create(0.3f, pf::Point(node->position().x, visibleSize.height / 2 + visibleSize.height)),
            pf::Ease::BackIn),
        pf::Call::create([this]() { removeFromParent(true); }),
    }));
}
