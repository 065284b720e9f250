/*
 * Builds a scene through Navigator and notes the choice as readable text, both on the trace and in
 * one process-wide string that lastChoice returns. The string holds the latest choice and is empty
 * until the first.
 */
#include "Story/FirstSceneChoice.h"

#include "Core/Const.h"
#include "Framework/Navigator.h"
#include "base/Trace.h"
#include "scene/Scene.h"

namespace {

std::string& lastText() {
    static std::string text;
    return text;
}

// The scene argument is already built when this runs, so the record follows its creation. A null
// scene would be recorded and returned like another.
pf::Scene* chosen(const std::string& text, pf::Scene* scene) {
    lastText() = text;
    pf::Trace::instance().record("scene.choice", text);
    return scene;
}

}  // namespace

namespace FirstSceneChoice {

pf::Scene* playScene() {
    return chosen("PlayScene()", Navigator::toBattle());
}

pf::Scene* edenScene() {
    return chosen("EdenScene()", Navigator::toGarden());
}

pf::Scene* stageSelectScene(StageSelectConst::Mode mode) {
    return chosen(std::string("StageSelectScene(") + StageSelectConst::modeName(mode) + ")",
                  Navigator::toStageSelect(mode));
}

pf::Scene* storyScene(int storyId, StoryFrom::kFrom from) {
    return chosen("StoryScene(" + std::to_string(storyId) + ", " + StoryFrom::fromName(from) + ")",
                  Navigator::toStory(storyId, from));
}

// Goes through storyScene, so the record shows the resolved story number.
pf::Scene* storySceneWithFirstStory(StoryFrom::kFrom from) {
    return storyScene(Const::OPENDING_ID_1 + 1, from);
}

pf::Scene* opening0Scene(OpeningFrom::kFrom from) {
    return chosen(std::string("Opening0Scene(") + OpeningFrom::fromName(from) + ")", Navigator::toOpening(from));
}

std::string lastChoice() {
    return lastText();
}

}  // namespace FirstSceneChoice
