#include "Story/Opening1Scene.h"


pf::Scene* Opening1Scene::createScene() {
    return createScreenScene<Opening1SceneReader>("Opening1Scene");
}

bool Opening1Scene::init() {
    return OpeningBaseScene::init();
}
