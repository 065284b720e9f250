// Node: the element of every screen tree — children, geometry, look, lifecycle,
// and the actions, timers and listeners bound to it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "base/Geometry.h"
#include "base/RefCounted.h"

namespace pf {

class Action;
class Renderer;
class Program;
class Scheduler;

// Two-phase creation shared by every create(): nothrow new, init(args...), autoRelease().
// A failed init destroys the object and gives null.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* obj = new (std::nothrow) T();
    if (!obj) return nullptr;
    if (!obj->init(std::forward<Args>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autoRelease();
    return obj;
}

class Node : public RefCounted {
public:
    // Flags handed down through visit().
    static constexpr uint32_t kTransformDirty = 1u << 0;

    static Node* create() { return createObject<Node>(); }

    // The creation step; a subclass returns false to make create() fail.
    virtual bool init();

    // ---- Children ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    virtual void addChild(Node* child, int localZ, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeChildWithTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeChildren(bool cleanup = true);
    // Direct children only; null when none matches.
    Node* childByName(const std::string& name) const;
    Node* childByTag(int tag) const;
    const std::vector<Node*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    // Sorts by (local z, arrival); visit and touch order call this when needed.
    void sortChildren();
    Node* parent() const { return parent_; }
    // Scene at the root of this node's tree, or null.
    Node* root();

    // ---- Order and identity ----
    void setZ(int localZ);  // reorders within the parent, new arrival
    void setLocalZ(int localZ) { setZ(localZ); }
    int z() const { return localZ_; }
    int localZ() const { return localZ_; }
    void setChildZ(Node* child, int localZ);
    void setGlobalZ(float z) { globalZ_ = z; }
    float globalZ() const { return globalZ_; }
    uint64_t arrival() const { return arrival_; }
    virtual void setCameraMask(uint16_t mask, bool applyChildren = true);
    uint16_t cameraMask() const { return cameraMask_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setActionTag(int tag) { actionTag_ = tag; }
    int actionTag() const { return actionTag_; }
    void setCustomProperty(const std::string& p) { customProperty_ = p; }
    const std::string& customProperty() const { return customProperty_; }

    // ---- Geometry ----
    virtual void setPosition(const Point& p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    const Point& position() const { return position_; }
    virtual void setAnchor(const Point& anchor);
    const Point& anchor() const { return anchor_; }
    // The position then names the unscaled box's lower-left corner; scale and rotation
    // still pivot on the anchor.
    void setAnchorIgnored(bool ignored);
    bool isAnchorIgnored() const { return anchorIgnored_; }
    virtual void setContentSize(const Size& size);
    const Size& contentSize() const { return contentSize_; }
    virtual void setScale(float s);
    virtual void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float scale() const { return scaleX_; }  // the x scale, as for a uniform scale
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float rotation() const { return rotation_; }
    void setSkew(float degreesX, float degreesY);
    void setSkewX(float degrees) { setSkew(degrees, skewY_); }
    void setSkewY(float degrees) { setSkew(skewX_, degrees); }
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }

    // Node space → parent space.
    const Transform& localTransform() const;
    // Node space → world (scene) space.
    Transform worldTransform() const;
    // The content box in the parent's space.
    Rect boundingBox() const;
    // The content box in world space.
    Rect worldBox() const;
    Point toNodeSpace(const Point& world) const;
    Point toWorldSpace(const Point& local) const;
    // Relative to the anchor rather than the lower-left corner.
    Point toNodeSpaceAR(const Point& world) const;
    Point toWorldSpaceAR(const Point& local) const;

    // ---- Look ----
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t opacity() const { return realOpacity_; }
    uint8_t displayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Rgb& color);
    const Rgb& color() const { return realColor_; }
    const Rgb& displayedColor() const { return displayedColor_; }
    // With cascading on, children show this node's opacity/colour multiplied into theirs.
    virtual void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Rgb& parentColor);
    void setProgram(Program* program) { program_ = program; }
    Program* program() const { return program_; }

    // ---- Lifecycle ----
    virtual void onEnter();
    virtual void onExit();
    virtual void onTransitionInDone();
    virtual void onTransitionOutStart();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    virtual void update(float dt);
    // Layout pass hook: widgets re-place their children here (see Stage::markForLayout).
    virtual void doLayout() {}
    // Draws the subtree: z < 0 children, the node, then the rest.
    virtual void visit(Renderer& renderer, const Transform& parentTransform, uint32_t parentFlags);
    // Adds this node's own drawing (nothing for a plain node).
    virtual void draw(Renderer& renderer, const Transform& transform, uint32_t flags);
    bool isRunning() const { return running_; }
    bool isTransitionFinished() const { return transitionFinished_; }

    // ---- Description ----
    // Class name without namespaces ("Node", "PlayScene").
    std::string className() const;
    // One line for the tree dump: class, name, tag, position, size, visible; subclasses
    // append their own fields (a label its text).
    virtual std::string describe() const;

    // ---- Timers and updates (keyed per node; paused while not running) ----
    void scheduleFrameUpdate(int priority = 0);  // calls update(dt) each step
    void unscheduleFrameUpdate();
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // ---- Actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t runningActionCount() const;

    // Pauses / resumes this node's actions, timers and listeners (not its children).
    void pauseWork();
    void resumeWork();

    // Live nodes (all kinds), for leak checks.
    static int64_t liveCount();

    // A handle that expires when this node is destroyed; what a late callback holds instead
    // of the node (see scene/NodeBound.h).
    std::weak_ptr<Node*> lifeToken();

public:
    Node();

protected:
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    void markTransformDirty() { transformDirty_ = true; }
    // Runs fn on a retained snapshot of the children, so fn may change the list.
    void forEachChildSafely(const std::function<void(Node*)>& fn);

private:
    friend class Events;
    friend class ActionManager;
    void insertChild(Node* child, int localZ);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    bool reorderDirty_ = false;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    float globalZ_ = 0.f;
    uint16_t cameraMask_ = 1;
    int tag_ = -1;
    int actionTag_ = -1;
    std::string name_;
    std::string customProperty_;

    Point position_;
    Point anchor_;
    bool anchorIgnored_ = false;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    float skewX_ = 0.f;
    float skewY_ = 0.f;
    mutable Transform local_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Rgb realColor_;
    Rgb displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    Program* program_ = nullptr;

    bool running_ = false;
    bool transitionFinished_ = false;

    // Which services hold entries for this node, so a destructor visits only those.
    bool usedScheduler_ = false;
    bool usedActions_ = false;
    bool usedEvents_ = false;

    // Made on first request; reset by the destructor, which expires every handed-out token.
    std::shared_ptr<Node*> life_;
};

}  // namespace pf
