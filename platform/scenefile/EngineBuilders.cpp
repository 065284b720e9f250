#include "scenefile/EngineBuilders.h"

#include "scene/Layer.h"
#include "scene/Node.h"
#include "scenefile/NodeReader.h"
#include "scenefile/SceneLoader.h"

namespace pf::detail {

namespace {

template <class T>
Node* plain(const SceneEntry& entry) {
  T* node = T::create();
  if (node) NodeReader::applyEntryProperties(node, entry);
  return node;
}

}  // namespace

void registerEngineBuilders() {
  SceneLoader::registerBuilder("Node", plain<Node>);
  SceneLoader::registerBuilder("Layer", plain<Layer>);
  // A panel without the widget library is a plain container.
  SceneLoader::registerBuilder("Panel", plain<Node>);
}

}  // namespace pf::detail
