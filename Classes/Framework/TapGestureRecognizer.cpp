/*
 * Counts taps over a touch sequence that starts with the first entry in touches and ends in
 * reset(). Touch-down records where a finger landed, touch-up credits a tap to a nearby record,
 * and a round is complete when enough fingers have reached it.
 */
#include "Framework/TapGestureRecognizer.h"

#include <cmath>

bool TapGestureRecognizer::init(unsigned fingers, unsigned taps, float maxDuration) {
    if (!initRecognizer(fingers, maxDuration)) return false;
    numberOfTapsRequired = taps;
    return true;
}

void TapGestureRecognizer::reset(float dt) {
    (void)dt;
    if (onTap) onTap(this);
    unschedule(kTimeoutKey);
    touches.clear();
    tapCounts.clear();
    tapCount = 0;
}

bool TapGestureRecognizer::existNeighbor(const pf::Point& location, int& touchId) const {
    for (const auto& [id, at] : touches) {
        if (at.distance(location) <= kNeighborLimit) {
            touchId = id;
            return true;
        }
    }
    return false;
}

// A finger counts towards the current round when its taps equal tapCount + 1: for a two-finger
// double tap, the first round needs two entries at 1, the second two at 2.
bool TapGestureRecognizer::touchEndCheck(pf::Touch* touch) {
    int id = 0;
    if (existNeighbor(touch->location(), id)) tapCounts[id] += 1;
    unsigned count = 0;
    for (const auto& [key, taps] : tapCounts)
        if (taps == tapCount + 1) ++count;
    return count == numberOfTouchesRequired;
}

bool TapGestureRecognizer::onTouchBegan(pf::Touch* touch) {
    if (touches.empty()) {
        status = kStatusPossible;
        reset(0);
        scheduleTimeout([this](float dt) { reset(dt); });
    }
    // emplace keeps the earlier entry when an id comes back, so later taps add to the same count
    // and are measured from the first location.
    touches.emplace(touch->id(), touch->location());
    tapCounts.emplace(touch->id(), 0);
    if (touches.size() > numberOfTouchesRequired) {
        status = kStatusFailed;
        reset(0);
        return false;
    }
    moved = false;
    touchStartLocation = touch->location();
    return true;
}

void TapGestureRecognizer::onTouchMoved(pf::Touch* touch) {
    if (status != kStatusPossible) return;
    if (std::fabs(touchStartLocation.x - touch->location().x) >= kMoveLimit) moved = true;
    int id = 0;
    if (!existNeighbor(touch->location(), id)) {
        status = kStatusFailed;
        reset(0);
    }
}

void TapGestureRecognizer::onTouchEnded(pf::Touch* touch) {
    if (status != kStatusPossible || touches.size() != numberOfTouchesRequired || moved) return;
    if (!touchEndCheck(touch)) return;
    tapCount += 1;
    if (tapCount != static_cast<int>(numberOfTapsRequired)) return;
    status = kStatusRecognized;
    // Taken before reset(), which empties touches but leaves status and gestureLocation for
    // onTapRecognized to read.
    gestureLocation = mean(touches);
    reset(0);
    if (onTapRecognized) onTapRecognized(this);
}

void TapGestureRecognizer::onTouchCancelled(pf::Touch* touch) {
    (void)touch;
    moved = false;
    status = kStatusFailed;
    reset(0);
}
