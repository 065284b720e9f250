// Widget: the base of the UI widgets — enabled and bright states, touch handling with a
// press state, click on release inside, clipping, layout parameters and deep clones.
#pragma once

#include <functional>
#include <memory>

#include "base/RefCounted.h"
#include "events/Touch.h"
#include "renderer/Renderer.h"
#include "scene/Node.h"
#include "ui/LayoutParams.h"

namespace pf {
class TouchListener;
}

namespace pf::ui {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    using TouchHandler = std::function<void(Widget*, TouchEvent)>;
    using ClickHandler = std::function<void(Widget*)>;

    static Widget* create() { return createObject<Widget>(); }
    bool init() override;

    // ---- States ----
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // True between a claimed began and its end while the touch is inside.
    bool isHighlighted() const { return highlighted_; }

    // ---- Touch ----
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default: a claimed touch goes to nothing behind the widget.
    void setSwallowTouches(bool swallow);
    bool isSwallowingTouches() const { return swallow_; }
    void setTouchHandler(TouchHandler fn) { touchHandler_ = std::move(fn); }
    void setClickHandler(ClickHandler fn) { clickHandler_ = std::move(fn); }
    // Inside the widget's own box (world point).
    virtual bool hitTest(const Point& worldPt) const;
    // Enabled, visible up the ancestors, inside itself and every clipping ancestor.
    bool canTouchAt(const Point& worldPt) const;
    // The touch handlers; public so that tests and containers can feed synthetic touches.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // After onTouchBegan returned false (a subclass declined after the base began): drops
    // whatever the began set up, so that no touch state is left behind.
    virtual void onTouchDeclined(Touch* touch);
    // A container (a scroll view) takes over the touch this widget holds: the widget gets
    // Cancelled and no click.
    void cancelTouch();
    const Point& touchBeganPosition() const { return beganAt_; }

    // ---- Clipping ----
    // Children draw and take touches only inside the widget's box.
    virtual void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    // ---- Layout ----
    void setLayoutParams(const LayoutParams& params) { layout_ = params; }
    const LayoutParams& layoutParams() const { return layout_; }
    LayoutParams& layoutParams() { return layout_; }
    void doLayout() override;

    // ---- Clone ----
    // A deep copy: properties, handlers and children (names and tags kept). Null when the
    // class cannot be cloned.
    Widget* clone() const;

    void visit(Renderer& renderer, const Transform& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    std::string describe() const override;

public:
    Widget();

protected:
    ~Widget() override;

    // A touch event of a descendant widget, passed up through the ancestors before the
    // descendant acts on it (Began, Moved) or after (Ended, Cancelled). Containers override
    // it; the default passes it on to the nearest widget ancestor.
    virtual void interceptTouch(TouchEvent event, Widget* sender, Touch* touch);
    // Hands the event to the nearest widget ancestor's interceptTouch.
    void passTouchUp(TouchEvent event, Widget* sender, Touch* touch);
    // Called when the press or enabled state changes (faces).
    virtual void onPressStateChanged() {}
    virtual void onEnabledChanged() {}
    // Clone support: a fresh object of the same class, then its own fields.
    virtual Widget* createCloneInstance() const;
    virtual void copyProperties(const Widget* from);
    virtual void copyChildren(const Widget* from);
    // Children the widget makes itself (faces, title, inner container): not cloned as children.
    virtual bool isOwnPart(const Node* child) const {
        (void)child;
        return false;
    }
    void setHighlighted(bool on);
    void raise(TouchEvent event);
    void click();

    static Widget* parentWidget(const Node* node);
    // Copies the plain node properties shared by every clone.
    static void copyNodeProperties(Node* to, const Node* from);
    static Node* cloneNode(const Node* from);

private:
    void syncListener();

    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;     // a claimed touch is down (its moves go to the containers)
    bool touchActive_ = false;  // ... and still this widget's (not taken over)
    bool clipping_ = false;
    Point beganAt_;
    TouchHandler touchHandler_;
    ClickHandler clickHandler_;
    LayoutParams layout_;
    TouchListener* listener_ = nullptr;  // retained while registered
    std::shared_ptr<StencilState> stencil_;
};

}  // namespace pf::ui
