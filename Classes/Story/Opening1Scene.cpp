#include "Story/Opening1Scene.h"


pf::Scene* Opening1Scene::createScene(BaseOpeningScene::kFrom from) {
    pf::Scene* scene = createScreenScene<Opening1SceneReader>("Opening1Scene");
    if (scene == nullptr) return nullptr;
    for (pf::Node* child : scene->children()) {
        if (auto* opening = dynamic_cast<Opening1Scene*>(child)) opening->setFrom(from);
    }
    return scene;
}

bool Opening1Scene::init() {
    return BaseOpeningScene::init();
}
