// PinchGestureRecognizer: two fingers moving apart or together; each change reports the
// factor, angle and translation since the previous move.
#pragma once

#include <functional>

#include "Framework/GestureRecognizer.h"

class PinchGestureRecognizer : public GestureRecognizer {
public:
    // Stored fingers closer than this give no usable ratio.
    static constexpr float kMinDistance = 1e-3f;

    static PinchGestureRecognizer* create() { return pf::createObject<PinchGestureRecognizer>(); }
    bool init() override { return initRecognizer(2, 0.f); }

    std::function<void(PinchGestureRecognizer*)> onPinch;

    float getPinchFactor() const { return pinchFactor; }
    float getPinchAngle() const { return pinchAngle; }
    const pf::Point& getPinchTraslation() const { return pinchTranslation; }
    float computePinchFactor(const TouchMap& next) const;
    float computeAngle(const TouchMap& next) const;

    bool onTouchBegan(pf::Touch* touch) override;
    void onTouchMoved(pf::Touch* touch) override;
    void onTouchCancelled(pf::Touch* touch) override;
    void onTouchEnded(pf::Touch* touch) override;

    PinchGestureRecognizer() = default;

protected:
    ~PinchGestureRecognizer() override = default;

private:
    float pinchFactor = 0.f;
    float pinchAngle = 0.f;
    pf::Point pinchTranslation;
};
