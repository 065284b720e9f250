#include "Story/Opening0Scene.h"


pf::Scene* Opening0Scene::createScene(BaseOpeningScene::kFrom from) {
    pf::Scene* scene = createScreenScene<Opening0SceneReader>("Opening0Scene");
    if (scene == nullptr) return nullptr;
    for (pf::Node* child : scene->children()) {
        if (auto* opening = dynamic_cast<Opening0Scene*>(child)) opening->setFrom(from);
    }
    return scene;
}

bool Opening0Scene::init() {
    return BaseOpeningScene::init();
}
