/*
 * Moves an inner container behind a clipped view by dragging, flinging and timed scrolling.
 * Touches come from the view itself and, through interceptTouch, from widgets inside it; both feed
 * dragBegan, dragMoved and dragEnded, which track one touch at a time. A release after a drag
 * either starts inertia or ends the scroll, and tick() advances an auto scroll or inertia until
 * neither is left. Scrolling goes through moveInner, which informs the subclass hook before the
 * scroll handler. Offsets run from a negative minimum up to 0, and since y grows upwards, content
 * showing its top has the lowest y.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/Stage.h"
#include "events/Events.h"
#include "time/Clock.h"

namespace pf::ui {

namespace {

// Velocity is taken over the last moves of a drag.
constexpr double kSampleWindow = 0.1;
// Inertia keeps this share of its speed per second and stops below the floor.
constexpr float kFrictionPerSecond = 0.02f;
constexpr float kStopSpeed = 30.f;
// Well above kStopSpeed, so that a fling lasts visibly: from 100 down to 30 at this friction takes
// about 0.3 s.
constexpr float kMinFlingSpeed = 100.f;

// Which scroll view dragged a touch first; nested views leave it to that one.
std::map<int, ScrollView*>& dragOwners() {
    // Keyed by touch id. The pointers are not retained, so dragEnded, cleanup and the destructor
    // take a view's entries out.
    static std::map<int, ScrollView*> owners;
    return owners;
}

}  // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    // Searches the whole map, because touchId_ names only the latest touch.
    for (auto it = dragOwners().begin(); it != dragOwners().end();) {
        if (it->second == this)
            it = dragOwners().erase(it);
        else
            ++it;
    }
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = Panel::create();
    if (!inner_) return false;
    // With the anchor at the origin, the position is the container's bottom left corner, as the
    // offset arithmetic below assumes.
    inner_->setAnchor(Point(0.f, 0.f));
    // The qualified call makes the container a child of the view itself; the overridden addChild
    // would add it to inner_, that is, to itself.
    Widget::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// ---- Content ----

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZ) {
    inner_->addChild(child, localZ);
}
void ScrollView::addChild(Node* child, int localZ, int tag) {
    inner_->addChild(child, localZ, tag);
}
void ScrollView::addChild(Node* child, int localZ, const std::string& name) {
    inner_->addChild(child, localZ, name);
}

// Callers need not know whether a node sits in the container or directly on the view. The
// container itself cannot be removed this way.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    if (child->parent() == inner_)
        inner_->removeChild(child, cleanup);
    else if (child != inner_)
        Widget::removeChild(child, cleanup);
}

void ScrollView::removeChildren(bool cleanup) {
    inner_->removeChildren(cleanup);
}

bool ScrollView::isOwnPart(const Node* child) const {
    return child == inner_;
}

const Size& ScrollView::innerContainerSize() const {
    return inner_->contentSize();
}

// The size is raised to at least the view's. With a view 100 high and content 200 high at y -100,
// the top gap is 0; growing to 300 moves y to 100 + 0 - 300 = -200, so the same top stays in
// sight.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = contentSize();
    Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the content's top where it was: the list grows downwards.
    float topGap = (inner_->position().y + inner_->contentSize().height) - view.height;
    // The gap above had to be taken first, as it depends on the old height.
    inner_->setContentSize(s);
    Point p = inner_->position();
    p.y = view.height + topGap - s.height;
    moveInner(clampOffset(p));
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The base may set a size during its own init, before the container exists.
    if (!inner_) return;
    const Size& in = inner_->contentSize();
    if (in.width < size.width || in.height < size.height)
        inner_->setContentSize(Size(std::max(in.width, size.width), std::max(in.height, size.height)));
    moveInner(clampOffset(inner_->position()));
}

// ---- Position ----

Point ScrollView::innerPosition() const {
    return inner_->position();
}

// Does not clamp; a caller that needs the limits passes the point through clampOffset first.
void ScrollView::setInnerPosition(const Point& p) {
    moveInner(p);
}

// The lowest offset per axis: a view of 100 over content of 300 gives -200, and content no larger
// than the view gives 0.
Point ScrollView::minOffset() const {
    const Size& view = contentSize();
    const Size& in = inner_->contentSize();
    return Point(std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height));
}

Point ScrollView::clampOffset(const Point& p) const {
    // An axis that does not scroll keeps whatever position its owner gave it.
    Point lo = minOffset();
    return Point(scrollsX() ? std::clamp(p.x, lo.x, 0.f) : p.x, scrollsY() ? std::clamp(p.y, lo.y, 0.f) : p.y);
}

void ScrollView::moveInner(const Point& p) {
    // A move to the same place raises no event and calls no hook.
    if (p == inner_->position()) return;
    inner_->setPosition(p);
    onInnerMoved();
    raiseScroll(ScrollEvent::Scrolling);
}

void ScrollView::raiseScroll(ScrollEvent e) {
    if (scrollHandler_) {
        // The handler may replace itself or release the view, so a copy is called and the view is
        // held meanwhile.
        ScrollHandler fn = scrollHandler_;
        Ref<ScrollView> keep(this);
        fn(this, e);
    }
}

namespace {
// Maps percent to 0..1; NaN and infinities count as 0.
float share(float percent) {
    return std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) / 100.f : 0.f;
}
}  // namespace

void ScrollView::jumpToPercentX(float percent) {
    stopAutoScroll();
    stopInertia();
    // With a minimum of -200, 25 % puts x at -50.
    moveInner(Point(minOffset().x * share(percent), inner_->position().y));
}

void ScrollView::jumpToPercentY(float percent) {
    stopAutoScroll();
    stopInertia();
    // 0 % is the top: the inner container's top edge on the view's top edge.
    moveInner(Point(inner_->position().x, minOffset().y * (1.f - share(percent))));
}

float ScrollView::percentX() const {
    float lo = minOffset().x;
    return lo < 0.f ? inner_->position().x / lo * 100.f : 0.f;
}

// Reverses jumpToPercentY: with a minimum of -200, y = -50 is 75 %. Content that cannot scroll
// reports 0.
float ScrollView::percentY() const {
    float lo = minOffset().y;
    return lo < 0.f ? (1.f - inner_->position().y / lo) * 100.f : 0.f;
}

void ScrollView::scrollBy(const Point& delta) {
    moveInner(clampOffset(inner_->position() + delta));
}

void ScrollView::scrollTo(const Point& position, float seconds) {
    stopInertia();
    Point target = clampOffset(position);
    // Written as a negation so that NaN also takes the immediate path; tick() divides by the
    // duration, which must be positive. The end event and hook fire here just as after an
    // animation.
    if (!(seconds > 0.f)) {
        autoScrolling_ = false;
        moveInner(target);
        raiseScroll(ScrollEvent::ScrollEnded);
        onAutoScrollEnded();
        return;
    }
    autoScrolling_ = true;
    autoFrom_ = inner_->position();
    autoTo_ = target;
    autoTime_ = 0.f;
    autoDuration_ = seconds;
    startTicking();
}

void ScrollView::scrollToPercentX(float percent, float seconds) {
    scrollTo(Point(minOffset().x * share(percent), inner_->position().y), seconds);
}

void ScrollView::scrollToPercentY(float percent, float seconds) {
    scrollTo(Point(inner_->position().x, minOffset().y * (1.f - share(percent))), seconds);
}

// Ends the animation silently, without ScrollEnded or onAutoScrollEnded. The timer goes at the
// next tick if nothing else needs it.
void ScrollView::stopAutoScroll() {
    autoScrolling_ = false;
}

void ScrollView::stopInertia() {
    inertia_ = false;
    velocity_ = Point();
}

void ScrollView::startTicking() {
    // Asks the scheduler rather than a flag: a clean-up on removal drops the timer.
    if (isScheduled("ui.scroll")) return;
    schedule([this](float dt) { tick(dt); }, 0.f, "ui.scroll");
}

void ScrollView::tick(float dt) {
    // Handlers called below may drop the last outside reference to the view.
    Ref<ScrollView> keep(this);
    if (autoScrolling_) {
        autoTime_ += dt;
        float t = std::min(1.f, autoTime_ / autoDuration_);
        // Eases out so that the content settles.
        float e = 1.f - (1.f - t) * (1.f - t);
        // At half the time e is 0.75, so most of the distance is covered early.
        moveInner(autoFrom_ + (autoTo_ - autoFrom_) * e);
        // The flag is tested again because a handler run by moveInner may have stopped the scroll.
        if (t >= 1.f && autoScrolling_) {
            // Cleared before the event and the hook, so a new scroll started from either stays set
            // and keeps the timer.
            autoScrolling_ = false;
            raiseScroll(ScrollEvent::ScrollEnded);
            onAutoScrollEnded();
        }
    } else if (inertia_) {
        Point before = inner_->position();
        Point wanted = before + velocity_ * dt;
        Point at = clampOffset(wanted);
        moveInner(at);
        // A clamped position that differs from the wanted one means that the edge was reached on
        // that axis.
        bool hitX = scrollsX() && at.x != wanted.x;
        bool hitY = scrollsY() && at.y != wanted.y;
        if (hitX) {
            // Positive x speed moves the content right and so runs into its left edge; positive y
            // speed runs into the bottom one.
            if (bounce_) raiseScroll(velocity_.x > 0 ? ScrollEvent::BounceLeft : ScrollEvent::BounceRight);
            velocity_.x = 0.f;
        }
        if (hitY) {
            if (bounce_) raiseScroll(velocity_.y > 0 ? ScrollEvent::BounceBottom : ScrollEvent::BounceTop);
            velocity_.y = 0.f;
        }
        // Raising the yearly-style constant share to the power dt makes the slowdown independent
        // of the frame rate: two steps of 0.5 s slow it as much as one of 1 s.
        velocity_ *= std::pow(kFrictionPerSecond, dt);
        if (inertia_ && velocity_.length() < kStopSpeed) {
            inertia_ = false;
            velocity_ = Point();
            raiseScroll(ScrollEvent::ScrollEnded);
            // After a fling the drag-end hook comes here, once the content rests, instead of at
            // the release.
            onDragEnded(true);
        }
    }
    if (!autoScrolling_ && !inertia_) unschedule("ui.scroll");
}

// ---- Dragging ----

void ScrollView::dragBegan(Touch* touch, Widget* sender) {
    // The same began arriving twice: from a child that does not swallow and from the view's
    // own listener. The child keeps the touch.
    if (dragTracking_ && touch->id() == touchId_ && touch->location() == dragStart_ && !dragging_ && !movedYet_) return;
    if (dragTracking_) {
        // A second finger while the first is down leaves the drag to the first. Otherwise the
        // old touch ended without the view hearing of it (its widget left the tree in its own
        // handler): start over.
        if (touch->id() != touchId_ && Stage::instance().events().isTouchDown(touchId_)) return;
        // The stale touch may still own the drag; left in place, its entry would block other views
        // if the id came back.
        auto owner = dragOwners().find(touchId_);
        if (owner != dragOwners().end() && owner->second == this) dragOwners().erase(owner);
        dragTracking_ = false;
    }
    dragTracking_ = true;
    touchId_ = touch->id();
    dragging_ = false;
    dragMovedContent_ = false;
    dragStart_ = touch->location();
    movedYet_ = false;
    sender_ = sender;
    samples_.clear();
    bouncedX_ = bouncedY_ = false;
    // A finger on moving content stops it.
    if (inertia_ || autoScrolling_) {
        stopInertia();
        stopAutoScroll();
    }
    // Runs when the finger lands, before the threshold is passed, so a tap calls it too.
    onDragStarted();
}

void ScrollView::dragMoved(Touch* touch) {
    if (!dragTracking_ || touch->id() != touchId_ || direction_ == ScrollDirection::None) return;
    // One move may reach the view twice (a child that does not swallow, and the view itself).
    if (movedYet_ && touch->location() == lastMoveAt_ && touch->previous() == lastMovePrev_) return;
    movedYet_ = true;
    lastMoveAt_ = touch->location();
    lastMovePrev_ = touch->previous();
    auto& owners = dragOwners();
    auto owner = owners.find(touchId_);
    // Another view, nested inside or around this one, already drags this touch.
    if (owner != owners.end() && owner->second != this) return;
    if (!dragging_) {
        Point moved = touch->location() - dragStart_;
        // Only scrollable axes count: a sideways move of any length does not start a drag in a
        // vertical view.
        float along = std::max(scrollsX() ? std::fabs(moved.x) : 0.f, scrollsY() ? std::fabs(moved.y) : 0.f);
        if (along <= kDragThreshold) return;
        dragging_ = true;
        owners[touchId_] = this;
        // The widget under the finger gives up its touch, since the gesture is now a scroll.
        if (sender_ && sender_.get() != this) sender_->cancelTouch();
    }
    Point d = touch->delta();
    if (!scrollsX()) d.x = 0.f;
    if (!scrollsY()) d.y = 0.f;
    Point wanted = inner_->position() + d;
    Point at = clampOffset(wanted);
    // Remembered for onDragEnded, which can tell a drag that moved content from one held at an
    // edge.
    if (at != inner_->position()) dragMovedContent_ = true;
    moveInner(at);
    // The position stays clamped; the events only report the edge, at most once per axis in a
    // drag.
    if (bounce_) {
        if (scrollsX() && at.x != wanted.x && !bouncedX_) {
            bouncedX_ = true;
            raiseScroll(wanted.x > at.x ? ScrollEvent::BounceLeft : ScrollEvent::BounceRight);
        }
        if (scrollsY() && at.y != wanted.y && !bouncedY_) {
            bouncedY_ = true;
            raiseScroll(wanted.y > at.y ? ScrollEvent::BounceBottom : ScrollEvent::BounceTop);
        }
    }
    double now = Clock::instance().uptime();
    // The sample holds the delta after locked axes were zeroed, so a fling gets no speed along
    // them.
    samples_.push_back({d, now});
    while (!samples_.empty() && now - samples_.front().time > kSampleWindow) samples_.erase(samples_.begin());
}

void ScrollView::dragEnded(Touch* touch, bool cancelled) {
    // A null touch ends whichever drag is being tracked.
    if (!dragTracking_ || (touch && touch->id() != touchId_)) return;
    Ref<ScrollView> keep(this);
    dragTracking_ = false;
    auto owner = dragOwners().find(touchId_);
    if (owner != dragOwners().end() && owner->second == this) dragOwners().erase(owner);
    sender_ = nullptr;
    bool wasDragging = dragging_;
    dragging_ = false;
    // The threshold was never passed, so this was a tap: no scroll event and no settling.
    if (!wasDragging) return;
    Point v;
    if (!cancelled && !samples_.empty()) {
        double now = Clock::instance().uptime();
        double from = samples_.front().time;
        Point sum;
        // Filtered again because time passes after the last move: a finger that rests 0.2 s before
        // lifting leaves no speed. Three deltas of 10 over 0.05 s give 600 points per second.
        for (const Sample& s : samples_)
            if (now - s.time <= kSampleWindow) sum += s.delta;
        // The floor of one sixtieth avoids dividing by zero when the only sample was taken just
        // now.
        double span = std::max(now - from, 1.0 / 60.0);
        v = sum / static_cast<float>(span);
    }
    samples_.clear();
    // Stored before the inertia switch zeroes v, so a subclass with inertia off, such as PageView,
    // can still recognise a flick.
    releaseVelocity_ = v;
    releaseTravel_ = touch && !cancelled ? touch->location() - dragStart_ : Point();
    if (!inertiaEnabled_) v = Point();
    if (v.length() >= kMinFlingSpeed) {
        inertia_ = true;
        velocity_ = v;
        startTicking();
    } else {
        raiseScroll(ScrollEvent::ScrollEnded);
        onDragEnded(dragMovedContent_);
    }
}

void ScrollView::interceptTouch(TouchEvent event, Widget* sender, Touch* touch) {
    if (touch) {
        switch (event) {
            case TouchEvent::Began:
                dragBegan(touch, sender);
                break;
            case TouchEvent::Moved:
                dragMoved(touch);
                break;
            case TouchEvent::Ended:
                dragEnded(touch, false);
                break;
            case TouchEvent::Cancelled:
                dragEnded(touch, true);
                break;
        }
    }
    Widget::interceptTouch(event, sender, touch);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    dragBegan(touch, this);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    if (touch) dragMoved(touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
    Widget::onTouchEnded(touch);
    dragEnded(touch, false);
}

// Ends the tracked drag as a normal release, whatever touch is given. The release travel is then
// zero, so PageView sees no flick, though inertia may still start.
void ScrollView::endDragWith(Touch* touch) {
    (void)touch;
    dragEnded(nullptr, false);
}

// Forgets the touch without a scroll event, fling or settling.
void ScrollView::onTouchDeclined(Touch* touch) {
    Widget::onTouchDeclined(touch);
    if (dragTracking_ && touch && touch->id() == touchId_) {
        dragTracking_ = false;
        dragging_ = false;
        sender_ = nullptr;
        samples_.clear();
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    Widget::onTouchCancelled(touch);
    dragEnded(touch, true);
}

// Ends motion and tracking without raising events, then lets the base clean up.
void ScrollView::cleanup() {
    stopInertia();
    stopAutoScroll();
    auto owner = dragOwners().find(touchId_);
    if (owner != dragOwners().end() && owner->second == this) dragOwners().erase(owner);
    dragTracking_ = dragging_ = false;
    sender_ = nullptr;
    samples_.clear();
    Widget::cleanup();
}

// ---- Clone ----

void ScrollView::copyProperties(const Widget* from) {
    Widget::copyProperties(from);
    if (const auto* s = dynamic_cast<const ScrollView*>(from)) {
        direction_ = s->direction_;
        scrollBar_ = s->scrollBar_;
        bounce_ = s->bounce_;
        inertiaEnabled_ = s->inertiaEnabled_;
        scrollHandler_ = s->scrollHandler_;
        // Written to the container directly and after the base copy, so copying raises no scroll
        // event and resizing by the base cannot shift the result.
        inner_->setContentSize(s->inner_->contentSize());
        inner_->setPosition(s->inner_->position());
    }
}

// Clones go straight into the container with their z, past any addChild override, so subclasses
// that keep their own list must rebuild it afterwards. A child that cannot be cloned is skipped.
void ScrollView::copyChildren(const Widget* from) {
    Widget::copyChildren(from);
    if (const auto* s = dynamic_cast<const ScrollView*>(from))
        for (const Node* child : s->inner_->children())
            if (Node* c = cloneNode(child)) inner_->addChild(c, child->z());
}

std::string ScrollView::describe() const {
    return Widget::describe() + " inner=" + inner_->position().toString() +
           " innerSize=" + inner_->contentSize().toString();
}

}  // namespace pf::ui
