#include "Garden/HelpScene.h"


pf::Scene* HelpScene::createScene() {
    return createScreenScene<HelpSceneReader>("HelpScene");
}

bool HelpScene::init() {
    return BaseScene::init();
}
