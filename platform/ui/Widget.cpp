#include "ui/Widget.h"

#include <cstdio>

#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace pf::ui {

Widget::Widget() = default;

Widget::~Widget() {
    if (listener_) {
        if (listener_->isRegistered()) Stage::instance().events().removeListener(listener_);
        listener_->release();
    }
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchor(Point(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled && touchActive_) cancelTouch();
    onEnabledChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onEnabledChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    syncListener();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::syncListener() {
    Events& events = Stage::instance().events();
    if (touchEnabled_) {
        if (!listener_) {
            listener_ = TouchListener::create();
            listener_->retain();
            listener_->onBegin = [this](Touch* t) {
                bool claimed = onTouchBegan(t);
                if (!claimed) onTouchDeclined(t);
                return claimed;
            };
            listener_->onMove = [this](Touch* t) { onTouchMoved(t); };
            listener_->onEnd = [this](Touch* t) { onTouchEnded(t); };
            listener_->onCancel = [this](Touch* t) { onTouchCancelled(t); };
        }
        listener_->setSwallowTouches(swallow_);
        if (!listener_->isRegistered()) events.addListener(listener_, this);
    } else if (listener_ && listener_->isRegistered()) {
        events.removeListener(listener_);
        tracking_ = touchActive_ = false;
        setHighlighted(false);
    }
}

void Widget::onEnter() {
    Node::onEnter();
    // A clean-up on the way out drops node listeners; a widget added again keeps taking touches.
    if (touchEnabled_) syncListener();
}

bool Widget::hitTest(const Point& worldPt) const {
    Point local = toNodeSpace(worldPt);
    return Rect(Point(), contentSize()).contains(local);
}

bool Widget::canTouchAt(const Point& worldPt) const {
    if (!enabled_ || !isVisibleInTree() || !hitTest(worldPt)) return false;
    for (const Node* p = parent(); p; p = p->parent()) {
        const auto* w = dynamic_cast<const Widget*>(p);
        if (w && w->clipping_ && !w->hitTest(worldPt)) return false;
    }
    return true;
}

Widget* Widget::parentWidget(const Node* node) {
    for (Node* p = node ? node->parent() : nullptr; p; p = p->parent())
        if (auto* w = dynamic_cast<Widget*>(p)) return w;
    return nullptr;
}

void Widget::passTouchUp(TouchEvent event, Widget* sender, Touch* touch) {
    if (Widget* p = parentWidget(this)) p->interceptTouch(event, sender, touch);
}

void Widget::interceptTouch(TouchEvent event, Widget* sender, Touch* touch) {
    passTouchUp(event, sender, touch);
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::raise(TouchEvent event) {
    if (touchHandler_) {
        TouchHandler fn = touchHandler_;  // the handler may replace itself
        fn(this, event);
    }
}

void Widget::click() {
    if (clickHandler_) {
        ClickHandler fn = clickHandler_;
        fn(this);
    }
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!touch || tracking_ || !canTouchAt(touch->location())) return false;
    Ref<Widget> keep(this);
    tracking_ = touchActive_ = true;
    beganAt_ = touch->location();
    setHighlighted(true);
    passTouchUp(TouchEvent::Began, this, touch);
    if (touchActive_) raise(TouchEvent::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!tracking_ || !touch) return;
    Ref<Widget> keep(this);
    passTouchUp(TouchEvent::Moved, this, touch);
    if (!touchActive_) return;
    setHighlighted(canTouchAt(touch->location()));
    raise(TouchEvent::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    if (!tracking_ || !touch) return;
    Ref<Widget> keep(this);
    tracking_ = false;
    if (touchActive_) {
        touchActive_ = false;
        bool inside = highlighted_ && canTouchAt(touch->location());
        setHighlighted(false);
        if (inside) {
            raise(TouchEvent::Ended);
            click();
        } else {
            raise(TouchEvent::Cancelled);
        }
    }
    passTouchUp(TouchEvent::Ended, this, touch);
}

void Widget::onTouchCancelled(Touch* touch) {
    if (!tracking_) return;
    Ref<Widget> keep(this);
    tracking_ = false;
    if (touchActive_) {
        touchActive_ = false;
        setHighlighted(false);
        raise(TouchEvent::Cancelled);
    }
    passTouchUp(TouchEvent::Cancelled, this, touch);
}

void Widget::onTouchDeclined(Touch*) {
    tracking_ = touchActive_ = false;
    setHighlighted(false);
}

void Widget::cancelTouch() {
    if (!touchActive_) return;
    Ref<Widget> keep(this);
    touchActive_ = false;
    setHighlighted(false);
    raise(TouchEvent::Cancelled);
}

void Widget::doLayout() {
    ui::doLayout(this);
}

void Widget::visit(Renderer& renderer, const Transform& parentTransform, uint32_t parentFlags) {
    if (!clipping_ || !isVisible()) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!stencil_) stencil_ = std::make_shared<StencilState>();
    std::shared_ptr<StencilState> st = stencil_;
    renderer.addCustom(this, [st] { st->beforeVisit(); });
    renderer.addQuad(this, parentTransform * localTransform(), Rect(Point(), contentSize()), Rgba::White, "clip");
    renderer.addCustom(this, [st] { st->afterStencils(); });
    Node::visit(renderer, parentTransform, parentFlags);
    renderer.addCustom(this, [st] { st->afterVisit(); });
}

std::string Widget::describe() const {
    std::string out = Node::describe();
    if (!enabled_) out += " enabled=0";
    return out;
}

// ---- Clone ----

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copyNodeProperties(Node* to, const Node* from) {
    to->setName(from->name());
    to->setTag(from->tag());
    to->setActionTag(from->actionTag());
    to->setCustomProperty(from->customProperty());
    to->setAnchor(from->anchor());
    to->setAnchorIgnored(from->isAnchorIgnored());
    to->setContentSize(from->contentSize());
    to->setPosition(from->position());
    to->setScale(from->scaleX(), from->scaleY());
    to->setRotation(from->rotation());
    to->setSkew(from->skewX(), from->skewY());
    to->setVisible(from->isVisible());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setOpacity(from->opacity());
    to->setColor(from->color());
    to->setGlobalZ(from->globalZ());
    to->setCameraMask(from->cameraMask(), false);
}

Node* Widget::cloneNode(const Node* from) {
    if (const auto* w = dynamic_cast<const Widget*>(from)) return w->clone();
    Node* copy = nullptr;
    bool withChildren = true;
    if (const auto* l = dynamic_cast<const Label*>(from)) {
        Label* c = l->isBitmap()
                       ? Label::createBitmap(l->font(), l->string())
                       : Label::create(l->string(), l->font(), l->fontSize(), l->box(), l->hAlign(), l->vAlign());
        if (c) {
            c->setTextColor(l->textColor());
            c->setLineHeight(l->customLineHeight());
            if (l->outlineWidth() > 0.f) c->setOutline(l->outlineColor(), l->outlineWidth());
        }
        copy = c;
        withChildren = false;  // its letters are made on demand
    } else if (const auto* s = dynamic_cast<const Sprite*>(from)) {
        Sprite* c = Sprite::create();
        if (c) {
            c->setImage(s->imageName(), s->imageSource());
            c->setBlend(s->blend());
            c->setFlippedX(s->isFlippedX());
            c->setFlippedY(s->isFlippedY());
        }
        copy = c;
    } else {
        copy = Node::create();
    }
    if (!copy) return nullptr;
    copyNodeProperties(copy, from);
    if (withChildren) {
        for (const Node* child : from->children())
            if (Node* c = cloneNode(child)) copy->addChild(c, child->z());
    }
    return copy;
}

void Widget::copyProperties(const Widget* from) {
    copyNodeProperties(this, from);
    enabled_ = from->enabled_;
    bright_ = from->bright_;
    swallow_ = from->swallow_;
    clipping_ = from->clipping_;
    touchHandler_ = from->touchHandler_;
    clickHandler_ = from->clickHandler_;
    layout_ = from->layout_;
    setTouchEnabled(from->touchEnabled_);
    onEnabledChanged();
}

void Widget::copyChildren(const Widget* from) {
    for (const Node* child : from->children()) {
        if (from->isOwnPart(child)) continue;
        if (Node* c = cloneNode(child)) addChild(c, child->z());
    }
}

Widget* Widget::clone() const {
    Widget* w = createCloneInstance();
    if (!w) return nullptr;
    w->copyProperties(this);
    w->copyChildren(this);
    return w;
}

}  // namespace pf::ui
