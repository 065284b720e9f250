// GestureRecognizer: an invisible node over the area in which a gesture counts. It tracks the
// touches that begin inside it, runs the state machine of its kind, keeps a status and a
// location, and calls its kind's callback with itself. By default it takes its parent's size
// every frame.
#pragma once

#include <functional>
#include <map>

#include "base/Geometry.h"
#include "events/Touch.h"
#include "scene/Node.h"

namespace pf {
class DrawingNode;
class TouchListener;
}  // namespace pf

class GestureRecognizer : public pf::Node {
public:
    // Touch id → world location, iterated in id order.
    using TouchMap = std::map<int, pf::Point>;

    enum kStatus : int {
        kStatusPossible = 0,
        kStatusRecognized = 1,
        kStatusFailed = 2,
        kStatusBegan = 3,
        kStatusChanged = 4,
    };

    static constexpr unsigned kDebugArea = 1u << 0;
    static constexpr unsigned kDebugTouches = 1u << 1;
    static constexpr const char* kTimeoutKey = "GestureRecognizerTimeoutKey";
    static const pf::RgbaF touchColors[10];

    int getStatus() const { return status; }
    const pf::Point& getGestureLocation() const { return gestureLocation; }
    const TouchMap& getTouches() const { return touches; }
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }
    void setSwallowTouches(bool swallow);
    void setFillParentEnabled(bool on) { fillParentEnabled = on; }
    bool isFillParentEnabled() const { return fillParentEnabled; }
    void setContentSize(const pf::Size& size) override;
    void setDebugMode(bool on, unsigned flags);
    bool isDebugModeEnabled() const { return debugNode != nullptr; }
    pf::DrawingNode* getDebugNode() const { return debugNode; }
    void addDebugArea();
    void resetDebugNode();
    bool isTouchInNode(pf::Touch* touch) const;
    pf::Point mean(const TouchMap& map) const;
    void scheduleTimeout(std::function<void(float)> fn);
    // The colour of a touch's debug point: ids past the table wrap around.
    static const pf::RgbaF& touchColor(int touchId);

    void update(float dt) override;
    void onEnter() override;

    virtual void timeout(float dt) { (void)dt; }
    virtual bool onTouchBegan(pf::Touch* touch) = 0;
    virtual void onTouchMoved(pf::Touch* touch) = 0;
    virtual void onTouchCancelled(pf::Touch* touch) = 0;
    virtual void onTouchEnded(pf::Touch* touch) = 0;
    virtual bool _onTouchBegan(pf::Touch* touch);
    virtual void _onTouchMoved(pf::Touch* touch);
    virtual void _onTouchCancelled(pf::Touch* touch);
    virtual void _onTouchEnded(pf::Touch* touch);

protected:
    GestureRecognizer();
    ~GestureRecognizer() override;
    // The creation step: the node's own, then the listener and the per-frame step.
    bool initRecognizer(unsigned fingers, float timeoutSeconds);

    bool enabled = true;
    bool fillParentEnabled = true;
    unsigned numberOfTouchesRequired = 1;
    pf::Size visibleSize;
    pf::TouchListener* touchListener = nullptr;  // retained
    pf::Point gestureLocation;
    TouchMap touches;
    int status = kStatusPossible;
    float timeoutDuration = 0.f;
    unsigned debugFlags = 0;
    pf::DrawingNode* debugNode = nullptr;  // child
};

bool nodeContainsThePoint(const pf::Node* node, const pf::Point& point);
float computeSignedAngle(const pf::Point& a, const pf::Point& b);
bool mapHasKey(const GestureRecognizer::TouchMap& map, int key);
