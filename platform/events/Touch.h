// Touch: one finger's contact, in design coordinates.
#pragma once

#include "base/Geometry.h"

namespace pf {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch final {
public:
    Touch() = default;
    // A synthetic touch (tests, recognisers' releases): start, previous and location all at pt.
    Touch(int id, const Point& pt) : id_(id), location_(pt), previous_(pt), start_(pt) {}

    int id() const { return id_; }
    const Point& location() const { return location_; }
    const Point& previous() const { return previous_; }
    const Point& start() const { return start_; }
    Point delta() const { return location_ - previous_; }
    void moveTo(const Point& pt) {
        previous_ = location_;
        location_ = pt;
    }

private:
    int id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace pf
