#include "Framework/BaseModalLayer.h"

#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"

BaseModalLayer::BaseModalLayer() : visibleSize(pf::Stage::instance().visibleSize()) {}

BaseModalLayer::~BaseModalLayer() = default;

bool BaseModalLayer::init() {
    if (!pf::ColorLayer::init(pf::Rgba(0, 0, 0, 180))) return false;
    addListener();
    return true;
}

void BaseModalLayer::addListener() {
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [](pf::Touch*) { return true; };
    pf::Stage::instance().events().addListener(listener, this);
}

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
