// SwipeGestureRecognizer: one quick flick of one finger along an axis within 0.3 s.
#pragma once

#include <functional>

#include "Framework/GestureRecognizer.h"

// Gives its result through onSwipe and getDirection(); the status and the tracked touches are kept
// in the base class.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    enum Direction : int {
        kDirectionNone = 0,
        kDirectionUp = 1,
        kDirectionDown = 2,
        kDirectionLeft = 3,
        kDirectionRight = 4
    };
    static constexpr float kTimeout = 0.3f;

    static SwipeGestureRecognizer* create() { return pf::createObject<SwipeGestureRecognizer>(); }
    bool init() override { return initRecognizer(1, kTimeout); }

    // Called on a recognized swipe, but also when a second touch makes the gesture fail, so the
    // receiver must look at the status before it uses the direction.
    std::function<void(SwipeGestureRecognizer*)> onSwipe;
    int getDirection() const { return direction; }

    void swipeCheck(pf::Touch* touch);
    void timeout(float dt) override;

    bool onTouchBegan(pf::Touch* touch) override;
    void onTouchMoved(pf::Touch* touch) override;
    void onTouchCancelled(pf::Touch* touch) override;
    void onTouchEnded(pf::Touch* touch) override;

    SwipeGestureRecognizer() = default;

protected:
    ~SwipeGestureRecognizer() override = default;

private:
    // Written at a recognition and not reset by a new touch: it tells of the last recognized
    // swipe.
    int direction = kDirectionNone;
};
