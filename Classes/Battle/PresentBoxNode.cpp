/*
 * Builds the present box from its scene file and moves it with actions alone, without a per-frame
 * update. show() starts the descent, the wandering, a gentle bob and a timer that ends in hide(),
 * which removes the node. The owner sets the click callback and adds the node before calling
 * show().
 */
#include "Battle/PresentBoxNode.h"

#include "actions/Actions.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"
#include "ui/Button.h"

bool PresentBoxNode::init() {
    if (!pf::Node::init()) return false;
    pf::Node* content = pf::SceneLoader::load(kCsb);
    // Without the scene the node is useless, so init fails; a missing angel or button is
    // tolerated.
    if (content == nullptr) return false;
    content->setTag(kContentTag);
    if (pf::Node* angel = content->childByName("angel")) {
        if (pf::Timeline* timeline = pf::SceneLoader::loadTimeline(kAngelCsb)) {
            angel->runAction(timeline);
            timeline->playFrom(0, true);
        }
    }
    if (auto* button = dynamic_cast<pf::ui::Button*>(content->childByName("btn"))) {
        button->setPressZoom(0.f);
        button->setTouchHandler([this](pf::ui::Widget*, pf::ui::TouchEvent event) {
            if (event == pf::ui::TouchEvent::Ended && onClick) onClick();
        });
        // The node takes the button's size, so its bounds match the part that can be tapped.
        setContentSize(button->contentSize());
    }
    addChild(content);
    return true;
}

void PresentBoxNode::show() {
    runAction(pf::Sequence::create({pf::MoveBy::create(3.f, pf::Point(0.f, -400.f)), pf::Call::create([this] {
                                        runAction(pf::RepeatForever::create(pf::Sequence::create({
                                            pf::MoveBy::create(4.5f, pf::Point(300.f, 0.f)),
                                            pf::MoveBy::create(4.5f, pf::Point(-300.f, 0.f)),
                                        })));
                                    })}));
    runAction(pf::RepeatForever::create(pf::Sequence::create({
        pf::Eased::create(pf::MoveBy::create(1.5f, pf::Point(0.f, 20.f)), pf::Ease::SineInOut),
        pf::Eased::create(pf::MoveBy::create(1.5f, pf::Point(0.f, -20.f)), pf::Ease::SineInOut),
    })));
    // With 3 s of descent, 17 s of wandering remain: one lap of 9 s and most of a second.
    runAction(pf::Sequence::create({pf::Delay::create(kStaySeconds), pf::Call::create([this] { hide(); })}));
}

void PresentBoxNode::hide() {
    // Ends the endless moves and the pending timer, so an early hide() is not followed by another.
    stopAllActions();
    runAction(pf::Sequence::create({pf::MoveBy::create(3.f, pf::Point(0.f, 400.f)), pf::RemoveSelf::create()}));
}

void PresentBoxNode::setEnableClick(bool enabled) {
    pf::Node* content = childByTag(kContentTag);
    if (auto* button = dynamic_cast<pf::ui::Button*>(content != nullptr ? content->childByName("btn") : nullptr))
        button->setEnabled(enabled);
}
