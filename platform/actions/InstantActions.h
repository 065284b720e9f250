// Actions that happen at once: a call, removal, visibility, placement.
#pragma once

#include <functional>

#include "actions/Action.h"
#include "base/Geometry.h"

namespace pf {

class Call final : public InstantAction {
public:
    static Call* create(std::function<void()> fn);
    void execute() override;
    Action* clone() const override;

private:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf final : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    void execute() override;
    Action* clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

class Show final : public InstantAction {
public:
    static Show* create();
    void execute() override;
    Action* clone() const override;
};

class Hide final : public InstantAction {
public:
    static Hide* create();
    void execute() override;
    Action* clone() const override;
};

class ToggleVisibility final : public InstantAction {
public:
    static ToggleVisibility* create();
    void execute() override;
    Action* clone() const override;
};

class Place final : public InstantAction {
public:
    static Place* create(const Point& position);
    void execute() override;
    Action* clone() const override;

private:
    explicit Place(const Point& p) : position_(p) {}
    Point position_;
};

}  // namespace pf
