#include "testing/TreeDump.h"

#include <algorithm>
#include <vector>

#include "app/Stage.h"
#include "renderer/Renderer.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace pf::testing {

namespace {
void dumpInto(const Node* node, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += node->describe();
  out += '\n';
  // Drawing order without sorting the live list (a dump must not change the tree).
  std::vector<const Node*> kids(node->children().begin(), node->children().end());
  std::stable_sort(kids.begin(), kids.end(), [](const Node* a, const Node* b) {
    return a->localZ() != b->localZ() ? a->localZ() < b->localZ() : a->arrival() < b->arrival();
  });
  for (const Node* c : kids) dumpInto(c, depth + 1, out);
}
}  // namespace

std::string dumpTree(const Node* root) {
  if (!root) return "(none)\n";
  std::string out;
  dumpInto(root, 0, out);
  return out;
}

std::string dumpRunningScene() {
  Scene* s = Stage::instance().runningScene();
  return s ? dumpTree(s) : std::string("(no scene)\n");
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
