// TapGestureRecognizer: taps of a number of fingers, a number of times, within a time.
#pragma once

#include <functional>
#include <map>

#include "Framework/GestureRecognizer.h"

class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr float kMoveLimit = 5.f;        // sideways movement that spoils a tap
    static constexpr float kNeighborLimit = 100.f;  // distance to a sequence's touches

    static TapGestureRecognizer* create(unsigned fingers, unsigned taps, float maxDuration) {
        return pf::createObject<TapGestureRecognizer>(fingers, taps, maxDuration);
    }
    using pf::Node::init;
    bool init(unsigned fingers, unsigned taps, float maxDuration);

    // Called at every reset (the start of a sequence, a time-out, a failure, a recognition).
    std::function<void(TapGestureRecognizer*)> onTap;
    // Called once more after a recognition.
    std::function<void(TapGestureRecognizer*)> onTapRecognized;

    void reset(float dt);
    bool existNeighbor(const pf::Point& location, int& touchId) const;
    bool touchEndCheck(pf::Touch* touch);

    bool onTouchBegan(pf::Touch* touch) override;
    void onTouchMoved(pf::Touch* touch) override;
    void onTouchCancelled(pf::Touch* touch) override;
    void onTouchEnded(pf::Touch* touch) override;

    TapGestureRecognizer() = default;

protected:
    ~TapGestureRecognizer() override = default;

private:
    std::map<int, int> tapCounts;
    unsigned numberOfTapsRequired = 1;
    int tapCount = 0;
    bool moved = false;
    pf::Point touchStartLocation;
};
