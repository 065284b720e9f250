/*
 * Routes touches to listeners and passes named events on to CustomEvents. A Began touch is offered
 * to the listeners in priority and draw order; those that claim it are stored in down_ under the
 * touch id, and only they receive its later phases. Listeners are reference counted: registration
 * holds one reference and each claim another, so a listener removed in mid-touch lives until the
 * touch ends. Nodes that own named listeners are remembered in boundNodes_, so that their
 * listeners pause and go away with them.
 */
#include "events/Events.h"

#include <algorithm>
#include <unordered_map>

#include "app/Stage.h"
#include "base/Trace.h"
#include "events/CustomEvents.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "sched/MainThread.h"
#include "sched/Scheduler.h"

namespace pf {

namespace {
// Keeps a listener alive through a handler that may remove it.
struct ListenerHold {
    explicit ListenerHold(TouchListener* l) : listener(l) { listener->retain(); }
    ~ListenerHold() { listener->release(); }
    TouchListener* listener;
};

// Draw order of the nodes in `wanted`: children below 0, the node, then the rest.
void drawOrder(Node* node, const std::unordered_map<const Node*, int>& wanted,
               std::unordered_map<const Node*, int>& out, int& counter) {
    // The split below relies on children sorted by localZ. With A at -1 and B at 0 under N, the
    // indices become A = 0, N = 1, B = 2; nodes nobody asked for still advance the counter.
    node->sortChildren();
    const auto& kids = node->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ() < 0; ++i) drawOrder(kids[i], wanted, out, counter);
    if (wanted.count(node)) out[node] = counter;
    ++counter;
    for (; i < kids.size(); ++i) drawOrder(kids[i], wanted, out, counter);
}
}  // namespace

Events::Events() = default;

Events::~Events() {
    // Touches still down hold their own references, separate from those of the registration
    // released below.
    for (auto& [id, down] : down_)
        for (TouchListener* l : down->claimers) l->release();
    for (TouchListener* l : listeners_) {
        l->registered_ = false;
        l->release();
    }
}

// ---- Touch listeners ----

void Events::addListener(TouchListener* listener, Node* node) {
    MainThread::expectMain("Events::addListener");
    if (!listener || !node) return;
    // A listener has a single node, priority and order, so a second registration would overwrite
    // the first; it is refused with a warning.
    if (listener->registered_) {
        warn("touch_listener_twice", node->className());
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->priority_ = 0;
    listener->order_ = ++nextOrder_;
    node->usedEvents_ = true;
    listeners_.push_back(listener);
}

void Events::addListener(TouchListener* listener, int fixedPriority) {
    MainThread::expectMain("Events::addListener");
    if (!listener) return;
    if (listener->registered_) {
        warn("touch_listener_twice", "fixed priority");
        return;
    }
    if (fixedPriority == 0) {
        // 0 is the scene graph's own band.
        warn("touch_priority_zero", "fixed priority 0 taken as 1");
        fixedPriority = 1;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->priority_ = fixedPriority;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(listener);
}

// Does nothing for a listener that is not registered, so calling it twice is harmless. Touches it
// has claimed keep their reference, but isPaused then holds it back from further phases.
void Events::removeListener(TouchListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Comes last, since this may drop the final reference and the fields must not be written after
    // that.
    listener->release();
}

void Events::removeListenersOf(Node* node) {
    if (!node) return;
    // Collected first because removeListener erases from listeners_, which would upset a loop over
    // it.
    std::vector<TouchListener*> gone;
    for (TouchListener* l : listeners_)
        if (l->node_ == node) gone.push_back(l);
    for (TouchListener* l : gone) removeListener(l);
    if (boundNodes_.erase(node)) CustomEvents::instance().offOwner(node);
}

void Events::removeAllTouchListeners() {
    std::vector<TouchListener*> all = listeners_;
    for (TouchListener* l : all) removeListener(l);
}

size_t Events::touchListenerCount() const {
    return listeners_.size();
}

// A listener with a fixed priority has no node and depends only on its own flags; one bound to a
// node also rests while that node is not running.
bool Events::isPaused(const TouchListener* l) const {
    if (!l->registered_ || !l->enabled_) return true;
    return l->node_ && !l->node_->isRunning();
}

// Builds the order in three bands: negative fixed priorities, then node listeners, then positive
// ones. A listener at -5 is thus asked before any node, and one at 3 after them all. Zero cannot
// occur among the fixed ones, as addListener turns it into 1.
std::vector<TouchListener*> Events::orderedForBegan() {
    std::vector<TouchListener*> before, graph, after;
    std::unordered_map<const Node*, int> wanted;
    for (TouchListener* l : listeners_) {
        if (isPaused(l)) continue;
        if (l->node_) {
            graph.push_back(l);
            wanted[l->node_] = 0;
        } else if (l->priority_ < 0) {
            before.push_back(l);
        } else {
            after.push_back(l);
        }
    }
    auto byPriority = [](const TouchListener* a, const TouchListener* b) {
        return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) {
        std::unordered_map<const Node*, int> index;
        int counter = 0;
        // Without an input scene the index stays empty, and all node listeners are dropped below.
        if (Scene* scene = Stage::instance().inputScene()) drawOrder(scene, wanted, index, counter);
        // Nodes outside the running scene's tree cannot be touched.
        std::erase_if(graph, [&](const TouchListener* l) { return !index.count(l->node_); });
        std::sort(graph.begin(), graph.end(), [&](const TouchListener* a, const TouchListener* b) {
            int ia = index[a->node_], ib = index[b->node_];
            // The node drawn last lies on top and is asked first. On the same node the newest
            // listener comes first, the reverse of equal fixed priorities, where the oldest does.
            return ia != ib ? ia > ib : a->order_ > b->order_;
        });
    }
    std::vector<TouchListener*> out;
    out.reserve(before.size() + graph.size() + after.size());
    out.insert(out.end(), before.begin(), before.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

// ---- Touch dispatch ----

void Events::dispatchTouch(TouchPhase phase, int id, const Point& location) {
    MainThread::expectMain("Events::dispatchTouch");
    if (blocked_) return;
    if (phase == TouchPhase::Began) {
        // A second Began for an id still down is ignored, so the first claimers keep the touch.
        if (down_.count(id)) return;
        auto down = std::make_shared<Down>();
        down->touch = Touch(id, location);
        down_[id] = down;
        std::vector<TouchListener*> order = orderedForBegan();
        // Handlers may remove any listener in this list; the extra reference keeps the pointers
        // valid until the loop is over.
        for (TouchListener* l : order) l->retain();
        for (TouchListener* l : order) {
            // Asked again for each listener, since an earlier handler may have disabled or removed
            // it after the order was built.
            if (isPaused(l)) continue;
            bool claimed = l->onBegin ? l->onBegin(&down->touch) : false;
            if (!claimed) continue;
            l->retain();
            down->claimers.push_back(l);
            // Listeners further down never see this touch, while those that claimed it earlier
            // keep their claim.
            if (l->swallow_) break;
        }
        for (TouchListener* l : order) l->release();
        if (down->claimers.empty()) {
            // A handler may have ended this touch and begun another with the same id, so the entry
            // is erased only if it is still this one.
            auto it = down_.find(id);
            if (it != down_.end() && it->second == down) down_.erase(it);
        }
        return;
    }
    auto it = down_.find(id);
    if (it == down_.end()) return;
    std::shared_ptr<Down> down = it->second;
    // Erased before the handlers run, so that they find the touch gone from isTouchDown and can
    // begin the id anew. The local shared pointer keeps the data alive.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) down_.erase(it);
    if (location != down->touch.location()) down->touch.moveTo(location);
    deliver(phase, *down);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (TouchListener* l : down->claimers) l->release();
        down->claimers.clear();
    }
}

void Events::deliver(TouchPhase phase, Down& down) {
    // A copy, because a handler that ends this same touch empties down.claimers during the loop.
    std::vector<TouchListener*> claimers = down.claimers;
    for (TouchListener* l : claimers) {
        // A paused claimer misses this phase but keeps its claim; if it resumes before the touch
        // ends, it receives the later ones.
        if (isPaused(l)) continue;
        ListenerHold hold(l);
        switch (phase) {
            case TouchPhase::Moved:
                if (l->onMove) l->onMove(&down.touch);
                break;
            case TouchPhase::Ended:
                if (l->onEnd) l->onEnd(&down.touch);
                break;
            case TouchPhase::Cancelled:
                if (l->onCancel) l->onCancel(&down.touch);
                break;
            case TouchPhase::Began:
                break;
        }
        // Began already stopped at the first swallowing listener, so this matters only when
        // swallow_ was switched on afterwards.
        if (l->swallow_) break;
    }
}

void Events::cancelAllTouches() {
    // dispatchTouch erases from down_, so the ids are gathered first and looked up again one by
    // one; a cancel handler may already have ended another touch.
    std::vector<int> ids;
    for (const auto& [id, down] : down_) ids.push_back(id);
    bool wasBlocked = blocked_;
    // dispatchTouch ignores everything while blocked, so the block is lifted for the cancellations
    // and then put back.
    blocked_ = false;
    for (int id : ids) {
        auto it = down_.find(id);
        if (it != down_.end()) dispatchTouch(TouchPhase::Cancelled, id, it->second->touch.location());
    }
    blocked_ = wasBlocked;
}

bool Events::isTouchDown(int id) const {
    return down_.count(id) != 0;
}

bool Events::takesTouches(const Node* node) const {
    for (const TouchListener* l : listeners_)
        if (l->node_ == node && l->enabled_ && l->registered_ && !isPaused(l)) return true;
    return false;
}

// ---- Custom events ----

void Events::installOwnerQuery() {
    CustomEvents::instance().setOwnerActive([this](const void* owner) {
        // Owners not registered through Events count as active and are never cast to Node, as they
        // may be something else.
        if (!boundNodes_.count(owner)) return true;
        return static_cast<const Node*>(owner)->isRunning();
    });
}

Events::Handle Events::on(const std::string& name, std::function<void()> fn) {
    if (!fn) {
        warn("event_empty", "listener for \"" + name + "\" without a function");
        return 0;
    }
    return CustomEvents::instance().on(name, std::move(fn), nullptr);
}

Events::Handle Events::on(const std::string& name, std::function<void()> fn, Node* node) {
    // A missing node makes this a listener without owner; a missing function ends in the warning
    // and handle 0 of the other overload.
    if (!node || !fn) return on(name, std::move(fn));
    installOwnerQuery();
    // Without this entry removeListenersOf would not drop the listener with its node, and the
    // owner query would treat the node as active at all times.
    boundNodes_.insert(node);
    node->usedEvents_ = true;
    return CustomEvents::instance().on(name, std::move(fn), node);
}

void Events::off(Handle handle) {
    CustomEvents::instance().off(handle);
}

void Events::off(const std::string& name) {
    CustomEvents::instance().offName(name);
}

void Events::dispatch(const std::string& name) {
    MainThread::expectMain("Events::dispatch");
    CustomEvents::instance().dispatch(name);
}

}  // namespace pf
