#include "Gacha/GachaSecondScene.h"


pf::Scene* GachaSecondScene::createScene() {
    return createScreenScene<GachaSecondSceneReader>("GachaSecondScene");
}

bool GachaSecondScene::init() {
    return BaseScene::init();
}
