#include "testing/TreeDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Stage.h"
#include "events/Events.h"
#include "renderer/Renderer.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace pf::testing {

namespace {
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 10) / 10);
    return buf;
}

// Where the node is on the screen and whether a player could touch it.
std::string screenFields(const Node* node) {
    const Rect box = node->worldBox();
    std::string out = " | box=" + number(box.origin.x) + "," + number(box.origin.y) + " " + number(box.size.width) +
                      "x" + number(box.size.height);
    out += node->isRunning() && node->isVisibleInTree() ? " shown" : " hidden";
    if (Stage::instance().events().takesTouches(node)) out += " touches";
    return out;
}

void dumpInto(const Node* node, int depth, bool onScreen, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node->describe();
    if (onScreen) out += screenFields(node);
    out += '\n';
    // Drawing order without sorting the live list (a dump must not change the tree).
    std::vector<const Node*> kids(node->children().begin(), node->children().end());
    std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
        return a->localZ() != b->localZ() ? a->localZ() < b->localZ() : a->arrival() < b->arrival();
    });
    for (const Node* c : kids) dumpInto(c, depth + 1, onScreen, out);
}
}  // namespace

std::string dumpTree(const Node* root) {
    if (!root) return "(none)\n";
    std::string out;
    dumpInto(root, 0, false, out);
    return out;
}

std::string dumpScreen(const Node* root) {
    if (!root) return "(none)\n";
    std::string out;
    dumpInto(root, 0, true, out);
    return out;
}

std::string dumpRunningScene() {
    Scene* s = Stage::instance().runningScene();
    return s ? dumpScreen(s) : std::string("(no scene)\n");
}

bool visibleAt(const Node* node, const Point& worldPt) {
    if (!node || !node->isVisibleInTree()) return false;
    const Renderer& r = Stage::instance().renderer();
    for (const DrawCommand& c : r.commands()) {
        if (c.node != node || c.stencil) continue;
        if (c.kind != DrawKind::Quad && c.kind != DrawKind::Text && c.kind != DrawKind::Shape) continue;
        if (!c.rect.contains(c.transform.inverse().apply(worldPt))) continue;
        if (r.passesClip(c.clip, worldPt)) return true;
    }
    return false;
}

}  // namespace pf::testing
