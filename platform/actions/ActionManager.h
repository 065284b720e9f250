// ActionManager: runs the actions of every node, by target in the order of each target's
// first action; actions added in a step first run in the next one.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pf {

class Action;
class Node;

class ActionManager final {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void add(Action* action, Node* target, bool paused);
    void remove(Action* action);
    void removeAll(Node* target);
    // The node is being destroyed: its actions go without being stopped on it.
    void forget(Node* target);
    void removeByTag(int tag, Node* target);  // the first with the tag
    void removeAllByTag(int tag, Node* target);
    Action* byTag(int tag, const Node* target) const;
    size_t count(const Node* target) const;
    size_t totalCount() const;
    void setPaused(Node* target, bool paused);
    bool isPaused(const Node* target) const;
    void clear();

    // Starts a new step: actions added from here on run from the next step.
    void beginStep() { ++step_; }
    void update(float scaledDt);

private:
    struct Entry {
        Action* action;  // retained
        uint64_t addedStep;
        bool started = false;
        bool dead = false;
    };
    struct TargetActions {
        Node* node = nullptr;
        std::vector<Entry> entries;
        bool paused = false;
        bool dead = false;
        size_t liveCount = 0;
    };

    TargetActions* find(const Node* target) const;
    void kill(TargetActions& t, Entry& e, bool targetGone = false);
    void compact();

    uint64_t step_ = 1;
    bool updating_ = false;
    Action* executing_ = nullptr;  // the top-level action inside advance() right now
    std::vector<std::unique_ptr<TargetActions>> order_;
    std::unordered_map<const Node*, TargetActions*> byNode_;
};

}  // namespace pf
