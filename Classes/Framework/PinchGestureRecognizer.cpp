/*
 * Turns two tracked touches into a zoom factor, a signed angle and a translation, each measured
 * from the previous move rather than from the start. The touch map is the shared baseline:
 * onTouchBegan fills it, and onTouchMoved compares it with an updated copy that then replaces it.
 * Reports start with the second finger and end when the last one lifts.
 */
#include "Framework/PinchGestureRecognizer.h"

#include <cmath>

namespace {

// With fewer than two touches it returns false and leaves both points untouched, so callers must
// test the result.
bool firstTwo(const GestureRecognizer::TouchMap& map, pf::Point& first, pf::Point& second) {
    if (map.size() < 2) return false;
    auto it = map.begin();
    first = it->second;
    second = (++it)->second;
    return true;
}

}  // namespace

float PinchGestureRecognizer::computePinchFactor(const TouchMap& next) const {
    pf::Point oldA, oldB, newA, newB;
    if (!firstTwo(touches, oldA, oldB) || !firstTwo(next, newA, newB)) return 1.f;
    const float before = oldA.distance(oldB);
    // Fingers that came down on one spot would divide by zero: no zoom rather than NaN.
    if (before < kMinDistance) return 1.f;
    // Fingers 100 apart that move to 150 apart give 1.5; the next move is measured against 150.
    return newA.distance(newB) / before;
}

float PinchGestureRecognizer::computeAngle(const TouchMap& next) const {
    pf::Point oldA, oldB, newA, newB;
    if (!firstTwo(touches, oldA, oldB) || !firstTwo(next, newA, newB)) return 0.f;
    return computeSignedAngle(oldA - oldB, newA - newB);
}

bool PinchGestureRecognizer::onTouchBegan(pf::Touch* touch) {
    if (touches.size() >= 2) return false;
    status = kStatusPossible;
    touches[touch->id()] = touch->location();
    if (touches.size() == 2) {
        status = kStatusBegan;
        gestureLocation = mean(touches);
        if (onPinch) onPinch(this);
    }
    return true;
}

void PinchGestureRecognizer::onTouchMoved(pf::Touch* touch) {
    if (touches.size() != 2 || !mapHasKey(touches, touch->id())) return;
    status = kStatusChanged;
    TouchMap next = touches;
    next[touch->id()] = touch->location();
    // Factor and angle read the old positions from touches, so both must be computed before next
    // replaces it.
    pinchFactor = computePinchFactor(next);
    pinchAngle = computeAngle(next);
    const pf::Point centre = mean(next);
    pinchTranslation = centre - gestureLocation;
    gestureLocation = centre;
    touches = std::move(next);
    if (onPinch) onPinch(this);
}

void PinchGestureRecognizer::onTouchEnded(pf::Touch* touch) {
    touches.erase(touch->id());
    // One lifted finger reports nothing; a pinch that never moved also ends without a report.
    if (status == kStatusChanged && touches.empty()) {
        status = kStatusRecognized;
        if (onPinch) onPinch(this);
    }
}

void PinchGestureRecognizer::onTouchCancelled(pf::Touch* touch) {
    // Setting the failed status first keeps onTouchEnded from reporting the same gesture as
    // recognized.
    status = kStatusFailed;
    if (onPinch) onPinch(this);
    onTouchEnded(touch);
}
