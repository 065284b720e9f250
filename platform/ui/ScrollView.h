// ScrollView: a clipped view over an inner container that the finger drags, with inertia
// that comes to a stop, optional bounce events at the edges, auto-scrolls and jumps.
//
// The inner container's lower-left corner sits at the inner position (the offset); a drag
// keeps it in [view − inner, 0] on each scrolling axis. Children added to the view go into
// the inner container. A touch that a child widget took scrolls the view once it moves over
// 5 points along a scrolling axis; the child then gets Cancelled.
#pragma once

#include <functional>
#include <vector>

#include "ui/Panel.h"

namespace pf::ui {

enum class ScrollDirection { None, Vertical, Horizontal, Both };

enum class ScrollEvent {
    Scrolling,  // the inner position changed (drag, inertia, auto-scroll, scrollBy, jumps)
    BounceTop,  // a drag or the inertia ran into an edge
    BounceBottom,
    BounceLeft,
    BounceRight,
    ScrollEnded,  // a drag without inertia ended, or the inertia or an auto-scroll stopped
};

class ScrollView : public Widget {
public:
    using ScrollHandler = std::function<void(ScrollView*, ScrollEvent)>;
    using Direction = ScrollDirection;
    static constexpr float kDragThreshold = 5.f;

    static ScrollView* create() { return createObject<ScrollView>(); }
    bool init() override;

    // ---- Content ----
    void addChild(Node* child) override;
    void addChild(Node* child, int localZ) override;
    void addChild(Node* child, int localZ, int tag) override;
    void addChild(Node* child, int localZ, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    // Removes the inner container's children.
    void removeChildren(bool cleanup = true) override;
    Panel* innerContainer() const { return inner_; }
    // Never smaller than the view; the inner position is clamped again.
    virtual void setInnerContainerSize(const Size& size);
    const Size& innerContainerSize() const;
    void setContentSize(const Size& size) override;

    // ---- Behaviour ----
    virtual void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection direction() const { return direction_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaEnabled(bool on) { inertiaEnabled_ = on; }
    bool isInertiaEnabled() const { return inertiaEnabled_; }
    void setScrollHandler(ScrollHandler fn) { scrollHandler_ = std::move(fn); }

    // ---- Position ----
    Point innerPosition() const;
    Point getInnerPosition() const { return innerPosition(); }
    // Places the inner container as given (no clamping).
    void setInnerPosition(const Point& p);
    // The lowest offsets: view − inner on each axis (≤ 0).
    Point minOffset() const;
    // Shares of the scrollable range, clamped to [0, 100]: 0 = left / top.
    void jumpToPercentX(float percent);
    void jumpToPercentY(float percent);
    void jumpToTop() { jumpToPercentY(0.f); }
    void jumpToBottom() { jumpToPercentY(100.f); }
    void jumpToLeft() { jumpToPercentX(0.f); }
    void jumpToRight() { jumpToPercentX(100.f); }
    float percentX() const;
    float percentY() const;
    // Moves the inner container by delta, clamped.
    void scrollBy(const Point& delta);
    // Moves to the position over `seconds` (clamped), raising Scrolling each step and
    // ScrollEnded at the end.
    void scrollTo(const Point& position, float seconds);
    void scrollToPercentX(float percent, float seconds);
    void scrollToPercentY(float percent, float seconds);
    bool isDragging() const { return dragging_; }
    bool isAutoScrolling() const { return autoScrolling_; }
    bool isDecelerating() const { return inertia_; }
    void stopAutoScroll();
    void stopInertia();
    const Point& inertiaVelocity() const { return velocity_; }

    // ---- Touch (public so tests and owners can feed synthetic touches) ----
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onTouchDeclined(Touch* touch) override;
    // Ends the drag the view has begun, whichever finger began it: a gesture that took over
    // the touches (a pinch) releases with a touch of its own, whose id is not the tracked one.
    void endDragWith(Touch* touch);

    // Stops inertia, auto-scrolls and any drag with the node's timers.
    void cleanup() override;
    std::string describe() const override;

public:
    ScrollView();

protected:
    ~ScrollView() override;
    void interceptTouch(TouchEvent event, Widget* sender, Touch* touch) override;
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copyProperties(const Widget* from) override;
    void copyChildren(const Widget* from) override;
    bool isOwnPart(const Node* child) const override;

    // Drag steps shared by the view's own touches and its children's.
    void dragBegan(Touch* touch, Widget* sender);
    void dragMoved(Touch* touch);
    void dragEnded(Touch* touch, bool cancelled);
    // Hooks for subclasses (pages): a drag moved the content, a finger went down, an
    // auto-scroll finished, a drag ended without any inertia.
    virtual void onInnerMoved() {}
    virtual void onDragStarted() {}
    virtual void onAutoScrollEnded() {}
    virtual void onDragEnded(bool moved) { (void)moved; }
    // The finger's speed over the last moves of the drag that ended and its way from where it
    // went down (points per second, points); zero after a cancelled touch.
    const Point& releaseVelocity() const { return releaseVelocity_; }
    const Point& releaseTravel() const { return releaseTravel_; }
    // Whether the drag of this touch moved the content (selection of list rows).
    bool touchScrolled() const { return dragMovedContent_; }
    void raiseScroll(ScrollEvent e);
    // Moves the inner container and raises Scrolling when it changed.
    void moveInner(const Point& p);
    Point clampOffset(const Point& p) const;
    bool scrollsX() const { return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both; }
    bool scrollsY() const { return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both; }

private:
    void tick(float dt);
    void startTicking();
    struct Sample {
        Point delta;
        double time;
    };

    Panel* inner_ = nullptr;  // child
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool scrollBar_ = true;
    bool bounce_ = false;
    bool inertiaEnabled_ = true;
    ScrollHandler scrollHandler_;

    bool dragTracking_ = false;  // a touch is down on the view or a child
    int touchId_ = -1;
    bool dragging_ = false;  // past the threshold
    bool dragMovedContent_ = false;
    Point dragStart_;
    bool movedYet_ = false;
    Point lastMoveAt_, lastMovePrev_;
    Ref<Widget> sender_;  // the child that holds the touch
    std::vector<Sample> samples_;
    bool bouncedX_ = false, bouncedY_ = false;
    Point releaseVelocity_, releaseTravel_;

    bool inertia_ = false;
    Point velocity_;
    bool autoScrolling_ = false;
    Point autoFrom_, autoTo_;
    float autoTime_ = 0.f, autoDuration_ = 0.f;
};

}  // namespace pf::ui
