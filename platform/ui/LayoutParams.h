// Layout parameters of a widget — anchoring to its parent's edges with margins, position
// and size as shares of the parent — and the layout pass that re-places children.
#pragma once

#include <string>

#include "base/Geometry.h"
#include "base/Value.h"

namespace pf {
class Node;
}

namespace pf::ui {

class Widget;

struct LayoutParams {
    enum class HEdge { None, Left, Center, Right };
    enum class VEdge { None, Top, Center, Bottom };

    HEdge hEdge = HEdge::None;
    VEdge vEdge = VEdge::None;
    // Distances to the parent's edges; with Center they shift from the middle.
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool percentPosition = false;
    Point positionPercent;  // shares of the parent's size (0.5 = the middle)
    bool percentSize = false;
    Size sizePercent;
    // Width/height follow the parent minus both margins.
    bool stretchWidth = false;
    bool stretchHeight = false;

    bool any() const {
        return hEdge != HEdge::None || vEdge != VEdge::None || percentPosition || percentSize || stretchWidth ||
               stretchHeight;
    }

    // From a scene file's "layout" dictionary:
    //   "hEdge": "left"|"center"|"right", "vEdge": "top"|"center"|"bottom",
    //   "left"/"top"/"right"/"bottom": margins, "margin": [l, t, r, b],
    //   "percentPos": [x, y] (shares 0..1), "percentSize": [w, h],
    //   "stretch": "width"|"height"|"both".
    // False with *error on a malformed field (the params are left unchanged then).
    static bool fromDict(const ValueDict& dict, LayoutParams* out, std::string* error = nullptr);
};

// Places one node inside a parent of the given size by its parameters.
void applyLayout(Widget* node, const LayoutParams& params, const Size& parentSize);
// Re-places every child of node (a widget with parameters) against node's content size,
// then lays out those children's own children.
void doLayout(Node* node);
// The scene-file hook: sets the parameters of a widget from a "layout" dictionary; other
// nodes carry no parameters (warn.layout_ignored), a malformed dictionary warns
// warn.layout_bad.
void applyLayoutDict(Node* node, const ValueDict& dict);

}  // namespace pf::ui
