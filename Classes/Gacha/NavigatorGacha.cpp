/*
 * Forwards Navigator's gacha draw to GachaFirstScene, which builds the scene.
 */
#include "Framework/Navigator.h"
#include "Gacha/GachaFirstScene.h"

pf::Scene* Navigator::toGachaDraw(const std::vector<int>& ids, const std::vector<bool>& duplicates) {
    return GachaFirstScene::createScene(ids, duplicates);
}
