// The scene-file builders of the engine's own classes (Node, Layer, widgets, particles,
// skeletons), registered with SceneLoader on its first use.
#pragma once

namespace pf::detail {

void registerEngineBuilders();

}  // namespace pf::detail
