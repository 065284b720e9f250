#include "actions/InstantActions.h"

#include <new>

#include "scene/Node.h"

namespace pf {

Call* Call::create(std::function<void()> fn) {
    return pooled(new (std::nothrow) Call(std::move(fn)));
}

void Call::execute() {
    if (fn_) fn_();
}

Action* Call::clone() const {
    return create(fn_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return pooled(new (std::nothrow) RemoveSelf(cleanup));
}

void RemoveSelf::execute() {
    if (target_) target_->removeFromParent(cleanup_);
}

Action* RemoveSelf::clone() const {
    return create(cleanup_);
}

Show* Show::create() {
    return pooled(new (std::nothrow) Show());
}
void Show::execute() {
    if (target_) target_->setVisible(true);
}
Action* Show::clone() const {
    return create();
}

Hide* Hide::create() {
    return pooled(new (std::nothrow) Hide());
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}
Action* Hide::clone() const {
    return create();
}

ToggleVisibility* ToggleVisibility::create() {
    return pooled(new (std::nothrow) ToggleVisibility());
}
void ToggleVisibility::execute() {
    if (target_) target_->setVisible(!target_->isVisible());
}
Action* ToggleVisibility::clone() const {
    return create();
}

Place* Place::create(const Point& position) {
    return pooled(new (std::nothrow) Place(position));
}
void Place::execute() {
    if (target_) target_->setPosition(position_);
}
Action* Place::clone() const {
    return create(position_);
}

}  // namespace pf
