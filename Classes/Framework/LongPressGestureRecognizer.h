// LongPressGestureRecognizer: a number of fingers held still for a duration.
#pragma once

#include <functional>

#include "Framework/GestureRecognizer.h"

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static constexpr float kMoveLimit = 50.f;

    static LongPressGestureRecognizer* create(float duration, unsigned fingers) {
        return pf::createObject<LongPressGestureRecognizer>(duration, fingers);
    }
    using pf::Node::init;
    bool init(float duration, unsigned fingers) { return initRecognizer(fingers, duration); }

    std::function<void(LongPressGestureRecognizer*)> onLongPress;

    // Cancels the time-out and forgets the touches; reports nothing.
    void reset();
    void timeout(float dt) override;

    bool onTouchBegan(pf::Touch* touch) override;
    void onTouchMoved(pf::Touch* touch) override;
    void onTouchCancelled(pf::Touch* touch) override;
    void onTouchEnded(pf::Touch* touch) override;

    LongPressGestureRecognizer() = default;

protected:
    ~LongPressGestureRecognizer() override = default;
};
