#include "Garden/LoginBonusModalLayer.h"

#include "Core/SoundManager.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "ui/Text.h"

#include <string>

LoginBonusModalLayer* LoginBonusModalLayer::create(int day) { return pf::createObject<LoginBonusModalLayer>(day); }

LoginBonusModalLayer::~LoginBonusModalLayer() = default;

bool LoginBonusModalLayer::init(int d) {
    if (d <= 0) return false;
    day = d;
    if (!BaseModalLayer::init()) return false;
    panel = loadPanel("nodes/LoginBonusModalNode.csb");
    if (panel == nullptr) return false;
    panel->setName("panel");
    if (auto* text = dynamic_cast<pf::ui::Text*>(panel->childByName("day"))) text->setString(std::to_string(day));
    return true;
}

void LoginBonusModalLayer::addListener() {
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [](pf::Touch*) { return true; };
    listener->onEnd = [this](pf::Touch*) {
        if (open) close();
    };
    pf::Stage::instance().events().addListener(listener, this);
}

void LoginBonusModalLayer::show() {
    SoundManager::getInstance()->playSoundEffect("modal.mp3");
    showWithScale(panel, [this]() { open = true; });
}

void LoginBonusModalLayer::close() {
    if (closing) return;
    closing = true;
    open = false;
    std::function<void()> fn = didHide;
    hideWithScale(panel, [fn]() {
        if (fn) fn();
    });
}
