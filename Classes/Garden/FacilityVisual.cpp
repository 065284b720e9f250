/*
 * Picks a facility's picture number and offers child helpers that tolerate null nodes.
 */
#include "Garden/FacilityVisual.h"

#include "base/Trace.h"
#include "scene/Node.h"
#include "scene/Progressive.h"

int facilityVisualNumber(int level, int span) {
    if (span <= 0) span = 1;
    // With span 10, level 10 gives 9 / 10 + 1 = 1, level 11 gives 2, and level 60 gives 6, which
    // becomes 5.
    const int number = level < 1 ? 1 : (level - 1) / span + 1;
    return number > 4 ? 5 : number;
}

void setNodePercent(pf::Node* node, float percent) {
    if (auto* bar = dynamic_cast<pf::Progressive*>(node)) bar->setPercent(percent);
}

pf::Node* requiredChild(const pf::Node* parent, const std::string& name, const char* facility) {
    if (parent == nullptr) return nullptr;
    pf::Node* child = parent->childByName(name);
    if (child == nullptr) pf::warn("garden_part", std::string(facility) + ": no child \"" + name + "\"");
    return child;
}
