/*
 * Turns a decision about the first screen into a scene. The factories build the scene with its
 * arguments, write the same arguments as text, and pass both through chosen(), which stores the
 * text for lastChoice().
 */
#include "Story/FirstSceneChoice.h"

#include "Battle/PlayScene.h"
#include "Battle/StageSelectScene.h"
#include "Core/Const.h"
#include "Garden/EdenScene.h"
#include "Story/Opening0Scene.h"
#include "Story/StoryScene.h"
#include "base/Trace.h"
#include "scene/Scene.h"

namespace {

// Held inside a function so that the string is built at first use, whatever the order of static
// setup.
std::string& lastText() {
    static std::string text;
    return text;
}

// The scene is an argument, so it is already made when the text is recorded; a null scene would be
// recorded too.
pf::Scene* chosen(const std::string& text, pf::Scene* scene) {
    lastText() = text;
    pf::Trace::instance().record("scene.choice", text);
    return scene;
}

}  // namespace

namespace FirstSceneChoice {

pf::Scene* playScene() { return chosen("PlayScene()", PlayScene::createScene()); }

pf::Scene* edenScene() { return chosen("EdenScene()", EdenScene::createScene()); }

pf::Scene* stageSelectScene(StageSelectConst::Mode mode) {
    return chosen(std::string("StageSelectScene(") + StageSelectConst::modeName(mode) + ")",
                  StageSelectScene::createScene(mode));
}

pf::Scene* storyScene(int storyId, StoryScene::kFrom from) {
    return chosen("StoryScene(" + std::to_string(storyId) + ", " + StoryScene::fromName(from) + ")",
                  StoryScene::createScene(storyId, from));
}

pf::Scene* storySceneWithFirstStory(StoryScene::kFrom from) { return storyScene(Const::OPENDING_ID_1 + 1, from); }

pf::Scene* opening0Scene(BaseOpeningScene::kFrom from) {
    return chosen(std::string("Opening0Scene(") + BaseOpeningScene::fromName(from) + ")",
                  Opening0Scene::createScene(from));
}

std::string lastChoice() { return lastText(); }

}  // namespace FirstSceneChoice
