/*
 * Follows the mean position of a fixed number of fingers, reporting when the last one lands, on
 * each move, and at the end if they moved.
 */
#include "Framework/PanGestureRecognizer.h"

bool PanGestureRecognizer::onTouchBegan(pf::Touch* touch) {
    if (touches.size() >= numberOfTouchesRequired) return false;
    status = kStatusPossible;
    touches[touch->id()] = touch->location();
    if (touches.size() == numberOfTouchesRequired) {
        status = kStatusBegan;
        gestureLocation = mean(touches);
        if (onPan) onPan(this);
    }
    return true;
}

void PanGestureRecognizer::onTouchMoved(pf::Touch* touch) {
    if (touches.size() != numberOfTouchesRequired || !mapHasKey(touches, touch->id())) return;
    status = kStatusChanged;
    // Both means are needed: with fingers at x 0 and 10, moving the second to 14 shifts the mean
    // from 5 to 7, a translation of 2.
    TouchMap moved = touches;
    moved[touch->id()] = touch->location();
    const pf::Point next = mean(moved);
    translation = next - mean(touches);
    gestureLocation = next;
    touches = std::move(moved);
    if (onPan) onPan(this);
}

void PanGestureRecognizer::onTouchEnded(pf::Touch* touch) {
    touches.erase(touch->id());
    if (status == kStatusChanged && touches.empty()) {
        status = kStatusRecognized;
        if (onPan) onPan(this);
    }
}

void PanGestureRecognizer::onTouchCancelled(pf::Touch* touch) {
    // Set first, so onTouchEnded() only erases the touch and cannot report a recognized pan.
    status = kStatusFailed;
    if (onPan) onPan(this);
    onTouchEnded(touch);
}
