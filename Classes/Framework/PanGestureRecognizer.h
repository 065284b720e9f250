// PanGestureRecognizer: a drag of a number of fingers; reports began, every change and the end.
#pragma once

#include <functional>

#include "Framework/GestureRecognizer.h"

// Tracks a drag and hands itself to onPan, so the callback can read getTranslation from the
// pointer it gets. The finger count passed to create reaches initRecognizer through init.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static PanGestureRecognizer* create(unsigned fingers) { return pf::createObject<PanGestureRecognizer>(fingers); }
    using pf::Node::init;
    // Without the using declaration above, this overload would hide the init overloads of Node.
    bool init(unsigned fingers) { return initRecognizer(fingers, 0.f); }

    std::function<void(PanGestureRecognizer*)> onPan;
    const pf::Point& getTranslation() const { return translation; }

    bool onTouchBegan(pf::Touch* touch) override;
    void onTouchMoved(pf::Touch* touch) override;
    void onTouchCancelled(pf::Touch* touch) override;
    void onTouchEnded(pf::Touch* touch) override;

    PanGestureRecognizer() = default;

protected:
    ~PanGestureRecognizer() override = default;

private:
    pf::Point translation;
};
