#include "actions/ActionManager.h"

#include <algorithm>

#include "actions/Action.h"
#include "base/Trace.h"
#include "scene/Node.h"

namespace pf {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Actions left at exit: drop them without touching their nodes.
    for (auto& t : order_)
        for (auto& e : t->entries)
            if (e.action) e.action->release();
}

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto it = byNode_.find(target);
    return it == byNode_.end() ? nullptr : it->second;
}

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->target()) {
        warn("action_reused", "an action already running was run again on " + target->className());
        return;
    }
    TargetActions* t = find(target);
    if (!t) {
        auto owned = std::make_unique<TargetActions>();
        t = owned.get();
        t->node = target;
        order_.push_back(std::move(owned));
        byNode_[target] = t;
    }
    t->paused = paused;
    action->retain();
    t->entries.push_back(Entry{action, step_});
    ++t->liveCount;
}

void ActionManager::kill(TargetActions& t, Entry& e, bool targetGone) {
    if (e.dead) return;
    e.dead = true;
    --t.liveCount;
    Action* a = e.action;
    a->cancel();
    if (targetGone) {
        a->forgetTarget();
        return;
    }
    // The action inside advance() right now is stopped when it returns.
    if (e.started && a != executing_) a->stop();
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    for (auto& t : order_) {
        if (t->dead) continue;
        for (auto& e : t->entries) {
            if (!e.dead && e.action == action) {
                kill(*t, e);
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeAll(Node* target) {
    TargetActions* t = find(target);
    if (!t) return;
    for (size_t i = 0; i < t->entries.size(); ++i) kill(*t, t->entries[i]);
    // The node may be going away and its address reused at once.
    t->dead = true;
    byNode_.erase(target);
    if (!updating_) compact();
}

void ActionManager::forget(Node* target) {
    TargetActions* t = find(target);
    if (!t) return;
    for (size_t i = 0; i < t->entries.size(); ++i) kill(*t, t->entries[i], true);
    t->dead = true;
    byNode_.erase(target);
    if (!updating_) compact();
}

void ActionManager::removeByTag(int tag, Node* target) {
    TargetActions* t = find(target);
    if (!t) return;
    for (size_t i = 0; i < t->entries.size(); ++i) {
        Entry& e = t->entries[i];
        if (!e.dead && e.action->tag() == tag) {
            kill(*t, e);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllByTag(int tag, Node* target) {
    TargetActions* t = find(target);
    if (!t) return;
    for (size_t i = 0; i < t->entries.size(); ++i) {
        Entry& e = t->entries[i];
        if (!e.dead && e.action->tag() == tag) kill(*t, e);
    }
    if (!updating_) compact();
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    TargetActions* t = find(target);
    if (!t) return nullptr;
    for (const Entry& e : t->entries)
        if (!e.dead && e.action->tag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::count(const Node* target) const {
    TargetActions* t = find(target);
    return t ? t->liveCount : 0;
}

size_t ActionManager::totalCount() const {
    size_t n = 0;
    for (const auto& t : order_)
        if (!t->dead) n += t->liveCount;
    return n;
}

void ActionManager::setPaused(Node* target, bool paused) {
    if (TargetActions* t = find(target)) t->paused = paused;
}

bool ActionManager::isPaused(const Node* target) const {
    TargetActions* t = find(target);
    return t && t->paused;
}

void ActionManager::clear() {
    for (auto& t : order_) {
        for (size_t i = 0; i < t->entries.size(); ++i) kill(*t, t->entries[i]);
        t->dead = true;
    }
    byNode_.clear();
    if (!updating_) compact();
}

void ActionManager::update(float scaledDt) {
    updating_ = true;
    // An action callback that throws must not leave the manager mid-update.
    struct Finish {
        ActionManager* self;
        ~Finish() {
            self->updating_ = false;
            self->executing_ = nullptr;
            self->compact();
        }
    } finish{this};
    // Indices, not iterators: callbacks may add targets and actions (they wait a step).
    for (size_t i = 0; i < order_.size(); ++i) {
        TargetActions* t = order_[i].get();
        if (t->dead || t->paused || t->liveCount == 0) continue;
        Node* node = t->node;
        node->retain();
        for (size_t j = 0; j < t->entries.size(); ++j) {
            if (t->dead || t->paused) break;
            if (t->entries[j].dead || t->entries[j].addedStep >= step_) continue;
            Action* a = t->entries[j].action;
            a->retain();
            if (!t->entries[j].started) {
                t->entries[j].started = true;
                a->start(node);
            }
            Action* outer = executing_;
            executing_ = a;
            a->advance(scaledDt);
            executing_ = outer;
            Entry& e = t->entries[j];
            if (e.dead) {
                a->stop();  // stopped from inside its own callback
            } else if (a->isDone()) {
                kill(*t, e);
            }
            a->release();
        }
        node->release();
    }
}

void ActionManager::compact() {
    for (auto& t : order_) {
        auto& es = t->entries;
        if (std::none_of(es.begin(), es.end(), [](const Entry& e) { return e.dead; })) continue;
        for (auto& e : es)
            if (e.dead) e.action->release();
        std::erase_if(es, [](const Entry& e) { return e.dead; });
    }
    std::erase_if(order_, [this](const std::unique_ptr<TargetActions>& t) {
        if (t->dead) return true;
        if (t->entries.empty()) {
            byNode_.erase(t->node);
            return true;
        }
        return false;
    });
}

}  // namespace pf
