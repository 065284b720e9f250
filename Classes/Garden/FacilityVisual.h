// Helpers shared by the garden's facility nodes: the picture number of a level, and the
// few child lookups and displays they have in common.
#pragma once

#include <string>

namespace pf {
class Node;
}

// Five pictures per facility, each covering `span` levels: (level - 1) / span + 1, at least 1,
// and 5 for anything above 4.
int facilityVisualNumber(int level, int span);

// Sets a progress bar (any pf::Progressive) to the percentage; other nodes and null are left.
void setNodePercent(pf::Node* node, float percent);

// A child the facility file must provide: logs a warning naming the facility when it is
// missing, so the piece is skipped instead of the screen failing.
pf::Node* requiredChild(const pf::Node* parent, const std::string& name, const char* facility);
