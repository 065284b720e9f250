/*
 * Keeps the tree that a screen is drawn from. A parent holds a reference on its children, while
 * parent_ is a plain back pointer, cleared on detachment or when the parent dies. Insertion and
 * detachment also bring a child's displayed colour, opacity and running state in line with its new
 * situation. Lifecycle calls walk down over snapshots, because hooks may alter the tree. Setters
 * only mark geometry and child order dirty; both are worked out on demand. Actions and timers live
 * in Stage services keyed by node, and the used flags tell whether to consult them.
 */
#include "scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "renderer/Renderer.h"
#include "sched/MainThread.h"
#include "sched/Scheduler.h"

namespace pf {

namespace {
std::atomic<int64_t> gLiveNodes{0};
// Shared by all parents and raised on each insertion or z change, so two siblings never hold the
// same number. sortChildren depends on that: std::sort is not stable and would shuffle ties.
uint64_t gArrival = 0;

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

Node::Node() {
    ++gLiveNodes;
}

Node::~Node() {
    // Tokens expire before anything else is torn down, so a callback that fires during the steps
    // below already finds the node gone.
    life_.reset();
    for (Node* c : children_) {
        // A child that someone else retains outlives this node, so its back pointer must be
        // cleared before the list's reference is dropped.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
    Stage& stage = Stage::instance();
    // The services hold entries keyed by this raw pointer, and frame updates capture it too, so
    // they must go before the memory does.
    if (usedActions_) stage.actions().forget(this);
    if (usedScheduler_) stage.scheduler().forget(this);
    if (usedEvents_) stage.events().removeListenersOf(this);
    --gLiveNodes;
}

int64_t Node::liveCount() {
    return gLiveNodes.load();
}

bool Node::init() {
    return true;
}

// ---- Children ----

void Node::addChild(Node* child) {
    insertChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZ) {
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, int tag) {
    // Stored before insertion so that the child's onEnter can already see the tag. It stays set
    // even if insertChild then refuses the child.
    if (child) child->tag_ = tag;
    insertChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (child) child->name_ = name;
    insertChild(child, localZ);
}

void Node::insertChild(Node* child, int localZ) {
    MainThread::expectMain("Node::addChild");
    if (!child) {
        warn("node_null_child", className() + " name=" + name_);
        return;
    }
    if (child->parent_) {
        warn("node_has_parent", child->className() + " name=" + child->name_);
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused as well. A loop in the
    // parent links would keep root() and worldTransform() from ever ending.
    for (Node* p = this; p; p = p->parent_) {
        if (p == child) {
            warn("node_cycle", child->className() + " name=" + child->name_);
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = ++gArrival;
    children_.push_back(child);
    reorderDirty_ = true;
    // The displayed values are settled before onEnter runs, so the hook sees the child as it will
    // be shown.
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    // Under a parent that is not running, the child waits for the parent's own onEnter. One added
    // after the transition has finished gets the done call here, having missed the parent's walk.
    if (running_) {
        child->onEnter();
        if (transitionFinished_ && child->parent_ == this) child->onTransitionInDone();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    if (std::find(children_.begin(), children_.end(), child) == children_.end()) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    MainThread::expectMain("Node::removeChild");
    // Hooks may change the child list, so the entry is looked up again afterwards; the
    // child stays alive through them.
    child->retain();
    if (child->running_) {
        child->onTransitionOutStart();
        child->onExit();
    }
    // Without cleanup the child's actions and timers stay registered but paused by onExit, so
    // adding the child again resumes them.
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    // A hook may already have removed the child through a nested call. Then its list reference is
    // gone, and releasing it again would unbalance the count.
    if (it != children_.end() && child->parent_ == this) {
        children_.erase(it);
        child->parent_ = nullptr;
        // 255 and white are the neutral factors: off the tree, the child goes back to showing its
        // own values.
        if (cascadeOpacity_) child->updateDisplayedOpacity(255);
        if (cascadeColor_) child->updateDisplayedColor(Rgb::White);
        child->release();  // the list's reference
    }
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildWithTag(int tag, bool cleanup) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = childByName(name)) removeChild(c, cleanup);
}

void Node::removeChildren(bool cleanup) {
    std::vector<Node*> snapshot = children_;
    // The extra references keep every pointer in the snapshot valid while exit hooks remove
    // siblings. Children already moved elsewhere fail the parent test, and children added
    // meanwhile are left in place.
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot) {
        if (c->parent_ == this) removeChild(c, cleanup);
    }
    for (Node* c : snapshot) c->release();
}

Node* Node::childByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::sortChildren() {
    if (!reorderDirty_) return;
    // Lower z comes first, and equal z falls back to arrival, so the later arrival draws on top.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    reorderDirty_ = false;
}

Node* Node::root() {
    // A node without a parent is its own root, so the result is never null.
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::forEachChildSafely(const std::function<void(Node*)>& fn) {
    if (children_.empty()) return;
    // Sorting first makes the calls run in draw order. Children that fn adds are not part of this
    // walk, and ones it detaches before their turn are skipped.
    sortChildren();
    std::vector<Node*> snapshot = children_;
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot) {
        if (c->parent_ == this) fn(c);
    }
    for (Node* c : snapshot) c->release();
}

// ---- Order ----

void Node::setZ(int localZ) {
    if (parent_) {
        parent_->setChildZ(this, localZ);
    } else {
        // With no siblings to order against, the value is just kept; addChild without a z argument
        // uses it later.
        localZ_ = localZ;
    }
}

void Node::setChildZ(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZ;
    // A fresh arrival moves the child behind its equals even when z is unchanged. With A, B, C at
    // z 0 and arrivals 1, 2, 3, setting A to 0 again gives it 4 and the order B, C, A.
    child->arrival_ = ++gArrival;
    reorderDirty_ = true;
}

void Node::setCameraMask(uint16_t mask, bool applyChildren) {
    cameraMask_ = mask;
    if (applyChildren)
        for (Node* c : children_) c->setCameraMask(mask, true);
}

// ---- Geometry ----

void Node::setPosition(const Point& p) {
    position_ = p;
    transformDirty_ = true;
}

void Node::setAnchor(const Point& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

void Node::setAnchorIgnored(bool ignored) {
    anchorIgnored_ = ignored;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    // The anchor offset is a fraction of the size, so a resize invalidates the cached matrix too.
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setSkew(float degreesX, float degreesY) {
    skewX_ = degreesX;
    skewY_ = degreesY;
    transformDirty_ = true;
}

const Transform& Node::localTransform() const {
    if (!transformDirty_) return local_;
    double ax = static_cast<double>(anchor_.x) * contentSize_.width;
    double ay = static_cast<double>(anchor_.y) * contentSize_.height;
    double px = position_.x, py = position_.y;
    if (anchorIgnored_) {
        px += ax;
        py += ay;
    }
    // The rightmost factor applies first: shift the anchor to the origin, scale, skew, rotate,
    // then move to the position. For size 100 x 50, anchor (0.5, 0.5), position (200, 100) and
    // scale 2, the corner (0, 0) goes to (-50, -25), (-100, -50), then (100, 50). With the anchor
    // ignored, the position first becomes (250, 125) and the corner lands on (150, 75).
    Transform t = Transform::translation(px, py);
    if (rotation_ != 0.f) t = t * Transform::rotation(rotation_);
    if (skewX_ != 0.f || skewY_ != 0.f) t = t * Transform::skewing(skewX_, skewY_);
    if (scaleX_ != 1.f || scaleY_ != 1.f) t = t * Transform::scaling(scaleX_, scaleY_);
    if (ax != 0 || ay != 0) t = t * Transform::translation(-ax, -ay);
    local_ = t;
    transformDirty_ = false;
    return local_;
}

Transform Node::worldTransform() const {
    // Only local matrices are cached. Multiplying up the chain on each call means a moved ancestor
    // needs no notice to its descendants.
    Transform t = localTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->localTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return localTransform().apply(Rect(Point(), contentSize_));
}

Rect Node::worldBox() const {
    return worldTransform().apply(Rect(Point(), contentSize_));
}

Point Node::toNodeSpace(const Point& world) const {
    return worldTransform().inverse().apply(world);
}

Point Node::toWorldSpace(const Point& local) const {
    return worldTransform().apply(local);
}

Point Node::toNodeSpaceAR(const Point& world) const {
    Point p = toNodeSpace(world);
    // Shifts the origin from the lower-left corner to the anchor: for size 100 x 50 and anchor
    // (0.5, 0.5), the corner reads as (-50, -25).
    return Point(p.x - anchor_.x * contentSize_.width, p.y - anchor_.y * contentSize_.height);
}

Point Node::toWorldSpaceAR(const Point& local) const {
    return toWorldSpace(Point(local.x + anchor_.x * contentSize_.width, local.y + anchor_.y * contentSize_.height));
}

// ---- Look ----

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    // The parent's displayed value already contains its ancestors' share, so one level up is
    // enough.
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so 255 * 255 does not overflow, and the division rounds
    // down: 128 under a parent at 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Rgb& color) {
    realColor_ = color;
    Rgb parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Rgb::White;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Rgb& parentColor) {
    displayedColor_ = Rgb(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                          static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                          static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    if (cascadeColor_)
        for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    // Switching off passes 255, which returns the children to their own opacity instead of leaving
    // the last product in place.
    for (Node* c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    for (Node* c : children_) c->updateDisplayedColor(on ? displayedColor_ : Rgb::White);
}

// ---- Lifecycle ----

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the children are walked, so a child added by a hook is entered at once by
    // insertChild. The running test below then keeps a child that was removed and re-added from
    // entering twice.
    running_ = true;
    resumeWork();
    forEachChildSafely([](Node* c) {
        if (!c->running_) c->onEnter();
    });
}

void Node::onExit() {
    pauseWork();
    // Cleared before the walk, so a child added by an exit hook is not entered under a parent that
    // is leaving.
    running_ = false;
    forEachChildSafely([](Node* c) {
        if (c->running_) c->onExit();
    });
}

void Node::onTransitionInDone() {
    transitionFinished_ = true;
    forEachChildSafely([](Node* c) { c->onTransitionInDone(); });
}

void Node::onTransitionOutStart() {
    forEachChildSafely([](Node* c) { c->onTransitionOutStart(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    forEachChildSafely([](Node* c) { c->cleanup(); });
}

void Node::update(float) {}

void Node::visit(Renderer& renderer, const Transform& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    Transform world = parentTransform * localTransform();
    // The split below needs sorted children: the first loop stops at the first z that is not
    // negative. With z -1, 0 and 2, the order is -1, this node, 0, 2.
    sortChildren();
    size_t i = 0, n = children_.size();
    for (; i < n && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, world, parentFlags);
    draw(renderer, world, parentFlags);
    for (; i < n; ++i) children_[i]->visit(renderer, world, parentFlags);
}

void Node::draw(Renderer&, const Transform&, uint32_t) {}

// ---- Description ----

std::string Node::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    size_t cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

std::string Node::describe() const {
    std::string out = className();
    if (!name_.empty()) out += " name=\"" + name_ + "\"";
    if (tag_ != -1) out += " tag=" + std::to_string(tag_);
    out += " pos=" + position_.toString();
    out += " size=(" + fmt(contentSize_.width) + " x " + fmt(contentSize_.height) + ")";
    out += visible_ ? " visible=1" : " visible=0";
    return out;
}

// ---- Timers and updates ----

namespace {
Scheduler& sched() {
    return Stage::instance().scheduler();
}
}  // namespace

std::weak_ptr<Node*> Node::lifeToken() {
    // The shared pointer owns only a cell holding the node's address, so a token never keeps the
    // node alive.
    if (!life_) life_ = std::make_shared<Node*>(this);
    return life_;
}

void Node::scheduleFrameUpdate(int priority) {
    if (!usedScheduler_) {
        usedScheduler_ = true;
        // pauseWork skips nodes that have not used the scheduler, so the first use must hand over
        // the current state. Otherwise a timer set before onEnter would not be held back.
        sched().setPaused(this, !running_);
    }
    sched().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
}

void Node::unscheduleFrameUpdate() {
    if (usedScheduler_) sched().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!usedScheduler_) {
        usedScheduler_ = true;
        sched().setPaused(this, !running_);
    }
    sched().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // Repeat 0 gives a single run, so the interval plays no part.
    schedule(std::move(fn), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (usedScheduler_) sched().unschedule(this, key);
}

void Node::unscheduleAll() {
    if (usedScheduler_) sched().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return usedScheduler_ && sched().isScheduled(const_cast<Node*>(this), key);
}

// ---- Actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    MainThread::expectMain("Node::runAction");
    usedActions_ = true;
    // An action started off stage is added paused and begins when onEnter calls resumeWork.
    Stage::instance().actions().add(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (usedActions_) Stage::instance().actions().removeAll(this);
}

void Node::stopAction(Action* action) {
    if (usedActions_ && action) Stage::instance().actions().remove(action);
}

void Node::stopActionByTag(int tag) {
    if (usedActions_) Stage::instance().actions().removeByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (usedActions_) Stage::instance().actions().removeAllByTag(tag, this);
}

Action* Node::actionByTag(int tag) const {
    return usedActions_ ? Stage::instance().actions().byTag(tag, this) : nullptr;
}

size_t Node::runningActionCount() const {
    return usedActions_ ? Stage::instance().actions().count(this) : 0;
}

void Node::pauseWork() {
    if (usedScheduler_) sched().setPaused(this, true);
    if (usedActions_) Stage::instance().actions().setPaused(this, true);
}

void Node::resumeWork() {
    if (usedScheduler_) sched().setPaused(this, false);
    if (usedActions_) Stage::instance().actions().setPaused(this, false);
}

}  // namespace pf
