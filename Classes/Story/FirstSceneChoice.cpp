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

std::string& lastText() {
    static std::string text;
    return text;
}

pf::Scene* chosen(const std::string& text, pf::Scene* scene) {
    lastText() = text;
    pf::Trace::instance().record("scene.choice", text);
    return scene;
}

}  // namespace

const char* FirstSceneChoice::modeName(Mode mode) {
    switch (mode) {
        case Mode::First: return "Mode::First";
        case Mode::Next: return "Mode::Next";
        case Mode::Garden: return "Mode::Garden";
        case Mode::Continue: return "Mode::Continue";
        case Mode::AllClear: return "Mode::AllClear";
    }
    return "Mode::?";
}

const char* StoryFrom::fromName(kFrom from) {
    switch (from) {
        case kFromOpening: return "kFromOpening";
        case kFromBeforeStage: return "kFromBeforeStage";
        case kFromAfterStage: return "kFromAfterStage";
        case kFromFinalStage: return "kFromFinalStage";
        case kFromEnding: return "kFromEnding";
        case kFromStoryList: return "kFromStoryList";
    }
    return "kFrom?";
}

const char* OpeningFrom::fromName(kFrom from) {
    switch (from) {
        case kFromFirstRun: return "kFromFirstRun";
        case kFromStoryList: return "kFromStoryList";
    }
    return "kFrom?";
}

namespace FirstSceneChoice {

pf::Scene* playScene() { return chosen("PlayScene()", PlayScene::createScene()); }

pf::Scene* edenScene() { return chosen("EdenScene()", EdenScene::createScene()); }

pf::Scene* stageSelectScene(Mode mode) {
    return chosen(std::string("StageSelectScene(") + modeName(mode) + ")",
                  StageSelectScene::createScene());
}

pf::Scene* storyScene(int storyId, StoryFrom::kFrom from) {
    return chosen("StoryScene(" + std::to_string(storyId) + ", " + StoryFrom::fromName(from) + ")",
                  StoryScene::createScene());
}

pf::Scene* storySceneWithFirstStory(StoryFrom::kFrom from) { return storyScene(Const::OPENDING_ID_1 + 1, from); }

pf::Scene* opening0Scene(OpeningFrom::kFrom from) {
    return chosen(std::string("Opening0Scene(") + OpeningFrom::fromName(from) + ")", Opening0Scene::createScene());
}

std::string lastChoice() { return lastText(); }

}  // namespace FirstSceneChoice
