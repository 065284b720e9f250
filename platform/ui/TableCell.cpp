/*
 * Puts a cell's anchor at its lower-left corner and adds its index to describe().
 */
#include "ui/TableCell.h"

namespace pf::ui {

bool TableCell::init() {
    if (!Node::init()) return false;
    setAnchor(Point(0.f, 0.f));
    return true;
}

std::string TableCell::describe() const {
    return Node::describe() + " idx=" + std::to_string(idx_);
}

}  // namespace pf::ui
