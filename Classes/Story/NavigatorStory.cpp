/*
 * Gives Navigator its story-side factories, so a caller gets a scene to switch to by including
 * only the navigator, not the story screens' headers.
 */
#include "Framework/Navigator.h"
#include "Story/LoadingScene.h"
#include "Story/Opening0Scene.h"
#include "Story/StoryScene.h"
#include "Story/TitleScene.h"

pf::Scene* Navigator::toStory(int storyId, StoryFrom::kFrom from) {
    return StoryScene::createScene(storyId, from);
}

pf::Scene* Navigator::toOpening(OpeningFrom::kFrom from) {
    return Opening0Scene::createScene(from);
}

pf::Scene* Navigator::toTitle() {
    return TitleScene::createScene();
}

pf::Scene* Navigator::toLoading() {
    return LoadingScene::createScene();
}
