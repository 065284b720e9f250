/*
 * Feeds touches from one listener to a gesture kind's own handlers, after checking that the
 * recognizer is enabled and that the touch belongs to its area. initRecognizer must succeed before
 * touches arrive. The per-frame step keeps the area as large as the parent until a size is set
 * explicitly. An optional drawing child shows the area and the touch points, and the free
 * functions at the end supply the geometry.
 */
#include "Framework/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/DrawingNode.h"

const pf::RgbaF GestureRecognizer::touchColors[10] = {
    {1, 1, 1, 1},          {1, 1, 0, 1},    {0, 1, 0, 1},
    {0, 0, 1, 1},          {1, 0, 0, 1},    {1, 0, 1, 1},
    {0, 0, 0, 1},          {1, 0.5f, 0, 1}, {0.65f, 0.65f, 0.65f, 1},
    {0.5f, 0.3f, 0.7f, 1},
};

GestureRecognizer::GestureRecognizer() = default;

GestureRecognizer::~GestureRecognizer() {
    if (touchListener != nullptr) {
        // The listener's callbacks capture this, so it is removed before the node goes; release
        // then balances the retain in initRecognizer.
        pf::Stage::instance().events().removeListener(touchListener);
        touchListener->release();
    }
}

bool GestureRecognizer::initRecognizer(unsigned fingers, float timeoutSeconds) {
    if (!pf::Node::init()) return false;
    numberOfTouchesRequired = fingers;
    timeoutDuration = timeoutSeconds;
    visibleSize = pf::Stage::instance().visibleSize();
    touchListener = pf::TouchListener::create();
    if (touchListener == nullptr) return false;
    touchListener->retain();
    // Touches also reach what lies beneath unless setSwallowTouches changes this.
    touchListener->setSwallowTouches(false);
    touchListener->onBegin = [this](pf::Touch* t) { return _onTouchBegan(t); };
    touchListener->onMove = [this](pf::Touch* t) { _onTouchMoved(t); };
    touchListener->onEnd = [this](pf::Touch* t) { _onTouchEnded(t); };
    touchListener->onCancel = [this](pf::Touch* t) { _onTouchCancelled(t); };
    pf::Stage::instance().events().addListener(touchListener, this);
    scheduleFrameUpdate();
    return true;
}

void GestureRecognizer::setSwallowTouches(bool swallow) {
    if (touchListener != nullptr) touchListener->setSwallowTouches(swallow);
}

void GestureRecognizer::setContentSize(const pf::Size& size) {
    // An explicit size ends parent following; otherwise the next update would overwrite it.
    fillParentEnabled = false;
    pf::Node::setContentSize(size);
}

void GestureRecognizer::onEnter() {
    pf::Node::onEnter();
    // A cleanup on leaving dropped the per-frame step; the area must follow its parent again.
    scheduleFrameUpdate();
}

void GestureRecognizer::update(float dt) {
    pf::Node::update(dt);
    if (!fillParentEnabled || parent() == nullptr) return;
    // An unchanged size returns early, so the debug points are not wiped every frame.
    if (parent()->contentSize() == contentSize()) return;
    // The base method is called directly because this class's override would switch parent
    // following off.
    pf::Node::setContentSize(parent()->contentSize());
    resetDebugNode();
}

void GestureRecognizer::setDebugMode(bool on, unsigned flags) {
    if (on) {
        // Stored before addDebugArea, which reads the flags to decide whether to draw.
        debugFlags = flags;
        if (debugNode == nullptr) {
            debugNode = pf::DrawingNode::create();
            if (debugNode == nullptr) return;
            addChild(debugNode);
            addDebugArea();
        }
        return;
    }
    if (debugNode == nullptr) return;
    debugFlags = 0;
    debugNode->removeFromParent();
    // The parent held the drawing node, so the pointer is cleared at once; null also means debug
    // mode is off.
    debugNode = nullptr;
}

void GestureRecognizer::addDebugArea() {
    if (debugNode == nullptr || (debugFlags & kDebugArea) == 0) return;
    const pf::Size size = boundingBox().size;
    const pf::Point corner(size.width, size.height);
    debugNode->drawRect(pf::Point(), corner, pf::RgbaF(1, 0, 0, 0.5f));
    debugNode->drawSolidRect(pf::Point(), corner, pf::RgbaF(1, 0, 0, 0.2f));
    debugNode->drawDot(corner * 0.5f, 3, pf::RgbaF(1, 0, 0, 0.5f));
}

void GestureRecognizer::resetDebugNode() {
    if (debugNode == nullptr) return;
    debugNode->clear();
    addDebugArea();
}

const pf::RgbaF& GestureRecognizer::touchColor(int touchId) {
    const int n = static_cast<int>(std::size(touchColors));
    // The second modulo keeps negative ids in range: with 10 colours, id 12 gives 2 and id -1
    // gives -1 + 10 = 9.
    return touchColors[((touchId % n) + n) % n];
}

bool GestureRecognizer::isTouchInNode(pf::Touch* touch) const {
    // A touch recorded in touches still counts after leaving the area, so a drag can go on and end
    // outside it.
    return nodeContainsThePoint(this, touch->location()) || mapHasKey(touches, touch->id());
}

pf::Point GestureRecognizer::mean(const TouchMap& map) const {
    // An empty map gives the origin and avoids dividing by zero. Touches at (0, 0) and (10, 20)
    // give (5, 10).
    if (map.empty()) return pf::Point();
    pf::Point sum;
    for (const auto& [id, at] : map) sum += at;
    return sum / static_cast<float>(map.size());
}

void GestureRecognizer::scheduleTimeout(std::function<void(float)> fn) {
    // Dropping the pending timeout first restarts the full wait, so at most one runs under this
    // key.
    unschedule(kTimeoutKey);
    scheduleOnce(std::move(fn), timeoutDuration, kTimeoutKey);
}

bool GestureRecognizer::_onTouchBegan(pf::Touch* touch) {
    // A refused touch returns false before the gesture kind's handler sees it.
    if (!enabled || !isTouchInNode(touch)) return false;
    if (debugNode != nullptr && (debugFlags & kDebugTouches) != 0)
        debugNode->drawPoint(toNodeSpace(touch->location()), 4, touchColor(touch->id()));
    return onTouchBegan(touch);
}

void GestureRecognizer::_onTouchMoved(pf::Touch* touch) {
    if (!enabled || !isTouchInNode(touch)) return;
    if (debugNode != nullptr && (debugFlags & kDebugTouches) != 0)
        debugNode->drawPoint(toNodeSpace(touch->location()), 4, touchColor(touch->id()));
    onTouchMoved(touch);
}

void GestureRecognizer::_onTouchEnded(pf::Touch* touch) {
    if (!enabled || !isTouchInNode(touch)) return;
    // Clears the drawn points of all touches, not just this one, and redraws the area before the
    // handler runs.
    resetDebugNode();
    onTouchEnded(touch);
}

void GestureRecognizer::_onTouchCancelled(pf::Touch* touch) {
    if (!enabled || !isTouchInNode(touch)) return;
    resetDebugNode();
    onTouchCancelled(touch);
}

bool nodeContainsThePoint(const pf::Node* node, const pf::Point& point) {
    // Testing in the node's own space takes its position, scale and rotation into account. The
    // edges count as inside.
    const pf::Point local = node->toNodeSpace(point);
    const pf::Size& size = node->contentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Degrees from a to b, positive when clockwise with y pointing up: (0, 1) to (1, 0) has cross -1
// and gives 90, the reverse gives -90. Opposite vectors give 180.
float computeSignedAngle(const pf::Point& a, const pf::Point& b) {
    const float la = a.length();
    const float lb = b.length();
    // A zero vector has no direction, and dividing by its length would be invalid.
    if (la == 0.f || lb == 0.f) return 0.f;
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp(a.dot(b) / (la * lb), -1.f, 1.f);
    const float degrees = std::acos(cosine) * 57.29578f;
    const float cross = a.x * b.y - a.y * b.x;
    return cross <= 0.f ? degrees : -degrees;
}

bool mapHasKey(const GestureRecognizer::TouchMap& map, int key) {
    return map.find(key) != map.end();
}
