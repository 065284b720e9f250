/*
 * Answers Navigator's call for the garden with EdenScene's own scene.
 */
#include "Framework/Navigator.h"
#include "Garden/EdenScene.h"

pf::Scene* Navigator::toGarden() {
    return EdenScene::createScene();
}
