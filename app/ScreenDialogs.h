// What the runner counts as a dialog on a screen: the game's own dialog class, wherever
// the screen puts it (at the screen's dialog level, or in a container of its own).
#pragma once

#include <vector>

namespace pf {
class Node;
}

namespace ardelane {

// Every dialog in the screen root's tree, outermost first (a question opened above a
// menu comes after the menu).
void findDialogs(pf::Node* screenRoot, std::vector<pf::Node*>& out);

}  // namespace ardelane
