/*
 * Recognizes a swipe from the jump between two successive positions of one tracked touch. A first
 * touch sets the status to possible and starts the time-out; moves are checked while that status
 * lasts, and recognition, time-out, a second touch or a cancel ends it.
 */
#include "Framework/SwipeGestureRecognizer.h"

#include <cmath>

// Measures from the previous move, not from the start of the touch, so a slow drag in small steps
// is not a swipe. Both axes use the visible width: at 1000 the limits are 40 and 20, so a step of
// (50, 10) is a swipe to the right, while (50, 25) is none.
void SwipeGestureRecognizer::swipeCheck(pf::Touch* touch) {
    auto it = touches.find(touch->id());
    if (it == touches.end()) return;
    const pf::Point d = touch->location() - it->second;
    const float big = 0.04f * visibleSize.width;
    const float small = 0.02f * visibleSize.width;
    if (d.x > big && std::fabs(d.y) < small) {
        status = kStatusRecognized;
        direction = kDirectionRight;
    } else if (d.x < -big && std::fabs(d.y) < small) {
        status = kStatusRecognized;
        direction = kDirectionLeft;
    } else if (std::fabs(d.x) < small && d.y > big) {
        status = kStatusRecognized;
        direction = kDirectionUp;
    } else if (std::fabs(d.x) < small && d.y < -big) {
        status = kStatusRecognized;
        direction = kDirectionDown;
    }
    if (status == kStatusRecognized && onSwipe) onSwipe(this);
    // The callback may have let go of the touch.
    it = touches.find(touch->id());
    if (it != touches.end()) it->second = touch->location();
}

void SwipeGestureRecognizer::timeout(float dt) {
    (void)dt;
    if (status == kStatusPossible) status = kStatusFailed;
}

bool SwipeGestureRecognizer::onTouchBegan(pf::Touch* touch) {
    if (!touches.empty()) {
        // A second finger spoils the gesture of the first: its moves are ignored from here on, and
        // onSwipe reports the failure.
        status = kStatusFailed;
        if (onSwipe) onSwipe(this);
        return false;
    }
    status = kStatusPossible;
    scheduleTimeout([this](float dt) { timeout(dt); });
    touches[touch->id()] = touch->location();
    return true;
}

void SwipeGestureRecognizer::onTouchMoved(pf::Touch* touch) {
    if (status == kStatusPossible) swipeCheck(touch);
}

void SwipeGestureRecognizer::onTouchEnded(pf::Touch* touch) {
    touches.erase(touch->id());
}

void SwipeGestureRecognizer::onTouchCancelled(pf::Touch* touch) {
    status = kStatusFailed;
    onTouchEnded(touch);
}
