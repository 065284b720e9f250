/*
 * Decides a long press by timer: the first finger starts the time-out, which recognizes the press
 * only if the status is still possible and the required number of fingers is down. The same
 * callback also reports failures and the release, so a receiver has to check the status.
 */
#include "Framework/LongPressGestureRecognizer.h"

void LongPressGestureRecognizer::reset() {
    unschedule(kTimeoutKey);
    touches.clear();
}

void LongPressGestureRecognizer::timeout(float dt) {
    (void)dt;
    if (status != kStatusPossible || touches.size() != numberOfTouchesRequired) return;
    status = kStatusRecognized;
    gestureLocation = mean(touches);
    if (onLongPress) onLongPress(this);
}

bool LongPressGestureRecognizer::onTouchBegan(pf::Touch* touch) {
    if (touches.empty()) {
        status = kStatusPossible;
        // Drops a timer left over from an earlier press, which could otherwise fire early in this
        // one.
        reset();
        scheduleTimeout([this](float dt) { timeout(dt); });
    }
    if (touches.size() < numberOfTouchesRequired) {
        touches[touch->id()] = touch->location();
        return true;
    }
    status = kStatusFailed;
    if (onLongPress) onLongPress(this);
    return false;
}

void LongPressGestureRecognizer::onTouchMoved(pf::Touch* touch) {
    if (status != kStatusPossible) return;
    auto it = touches.find(touch->id());
    if (it == touches.end()) return;
    // The map keeps the starting point, so total drift counts: three moves of 20 in one direction
    // make 60 and fail. The failure is reported only on lifting.
    if (it->second.distance(touch->location()) >= kMoveLimit) status = kStatusFailed;
}

void LongPressGestureRecognizer::onTouchEnded(pf::Touch* touch) {
    touches.erase(touch->id());
    if (status == kStatusRecognized && touches.empty()) {
        status = kStatusPossible;
        if (onLongPress) onLongPress(this);
    } else if (touches.size() < numberOfTouchesRequired) {
        status = kStatusFailed;
        if (onLongPress) onLongPress(this);
    }
}

void LongPressGestureRecognizer::onTouchCancelled(pf::Touch* touch) {
    status = kStatusFailed;
    onTouchEnded(touch);
}
