#include "Story/Opening0Scene.h"


pf::Scene* Opening0Scene::createScene() {
    return createScreenScene<Opening0SceneReader>("Opening0Scene");
}

bool Opening0Scene::init() {
    return OpeningBaseScene::init();
}
