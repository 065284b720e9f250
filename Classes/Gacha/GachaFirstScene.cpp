#include "Gacha/GachaFirstScene.h"


pf::Scene* GachaFirstScene::createScene() {
    return createScreenScene<GachaFirstSceneReader>("GachaFirstScene");
}

bool GachaFirstScene::init() {
    return BaseScene::init();
}
