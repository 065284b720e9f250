// A text dump of a node tree (the running scene by default), one node a line, children
// indented in drawing order, and the point-visibility query over the last draw list.
#pragma once

#include <string>

#include "base/Geometry.h"

namespace pf {
class Node;
}

namespace pf::testing {

// Each line is the node's describe() (class, name, tag, position, size, visible and what
// the class adds, such as a label's text), indented two spaces per level.
std::string dumpTree(const Node* root);
// The same, each line followed by " | box=X,Y WxH shown|hidden [touches]": the node's box
// on the design screen (bottom-left corner and size, y up), whether it is on screen and
// visible through its ancestors, and whether a touch listener of its own can claim a touch.
std::string dumpScreen(const Node* root);
// The running scene's tree as dumpScreen gives it, or "(no scene)".
std::string dumpRunningScene();

// Whether node shows at the world point in the last drawn frame: it was drawn there, it is
// visible through its ancestors, and every clip mask over it lets the point through.
bool visibleAt(const Node* node, const Point& worldPt);

}  // namespace pf::testing
