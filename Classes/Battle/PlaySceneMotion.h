// Small motions the battle screen's buttons and balloons share.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "actions/Actions.h"
#include "scene/Node.h"

namespace play_motion {

// Shows a button and makes it beat: a short swell every half second, for as long as it stays.
inline void pulse(pf::Node* button) {
    if (button == nullptr) return;
    button->setVisible(true);
    button->stopAllActions();
    button->runAction(pf::RepeatForever::create(pf::Sequence::create({
        pf::Delay::create(0.5f),
        pf::ScaleTo::create(0.1f, 1.1f),
        pf::ScaleTo::create(0.1f, 1.0f),
    })));
}

// Slides a balloon along its row through the given (x, seconds) stops, one after another.
inline void slideTo(pf::Node* balloon, std::initializer_list<std::pair<float, float>> moves) {
    if (balloon == nullptr) return;
    balloon->stopAllActions();
    std::vector<pf::Action*> steps;
    for (const auto& [x, seconds] : moves)
        steps.push_back(pf::MoveTo::create(seconds, pf::Point(x, balloon->position().y)));
    balloon->runAction(pf::Sequence::create(steps));
}

}  // namespace play_motion
