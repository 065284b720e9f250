// Reading a tutorial guide as a player does: wait until the balloon is ready, note the line,
// tap, until the guide is gone.
#pragma once

#include <string>
#include <vector>

#include "Story/TutorialFukidashiNode.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/Touch.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "testing/AndroidApp.h"

namespace tutorial_test {

inline void frames(int n) {
    for (int i = 0; i < n; ++i) {
        pf::Stage::instance().step();
        pf::testing::AndroidApp::instance().pump();
    }
}

inline void tap(const pf::Point& at) {
    pf::Stage::instance().events().dispatchTouch(static_cast<pf::TouchPhase>(0), 7, at);
    pf::Stage::instance().events().dispatchTouch(static_cast<pf::TouchPhase>(2), 7, at);
}

// The guide on the screen: the overlay's (tag 999) or a bare one.
inline TutorialFukidashiNode* guideOn(pf::Node* screen) {
    if (auto* overlay = dynamic_cast<TutorialFukidashiOverlayLayer*>(screen->childByTag(999))) return overlay->guide();
    for (pf::Node* child : screen->children())
        if (auto* guide = dynamic_cast<TutorialFukidashiNode*>(child)) return guide;
    return nullptr;
}

// Every line the guide shows, tapped through; `limit` lines at most (the rest stays unread).
inline std::vector<std::string> readGuide(pf::Node* screen, size_t limit = 16) {
    std::vector<std::string> lines;
    for (int wait = 0; wait < 600 && lines.size() < limit; ++wait) {
        TutorialFukidashiNode* guide = guideOn(screen);
        if (guide == nullptr) break;
        if (!guide->isReady()) {
            frames(1);
            continue;
        }
        const int index = guide->shownIndex();
        if (index >= 0 && static_cast<size_t>(index) == lines.size()) lines.push_back(guide->label()->string());
        if (lines.size() >= limit) break;
        tap(pf::Point(320, 400));
        frames(1);
    }
    // The slide-out and the step's follow-up.
    frames(60);
    return lines;
}

}  // namespace tutorial_test
