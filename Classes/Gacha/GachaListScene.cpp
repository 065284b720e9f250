#include "Gacha/GachaListScene.h"

#include "Gacha/ListEggNode.h"

pf::Scene* GachaListScene::createScene() {
    return createScreenScene<GachaListSceneReader>("GachaListScene", {
        {"ListEggNodeReader", ListEggNodeReader::getInstance},
    });
}

bool GachaListScene::init() {
    return BaseScene::init();
}
