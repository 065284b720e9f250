/*
 * Plays the lines of story 0 as a chain: start() fades in, and nextStory() moves index_ on by one
 * and picks what that page does. Callbacks from the typing and the animations show the next icon
 * or call nextStory() themselves. Past the last line the second opening takes over.
 */
#include "Story/Opening0Scene.h"

#include "Manager/StoryDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "Story/Opening1Scene.h"
#include "app/Stage.h"
#include "scene/Scene.h"

pf::Scene* Opening0Scene::createScene(BaseOpeningScene::kFrom from) {
    pf::Scene* scene = createScreenScene<Opening0SceneReader>("Opening0Scene");
    if (scene == nullptr) return nullptr;
    for (pf::Node* child : scene->children()) {
        // The origin travels through the openings, because end() needs it to choose where to go.
        if (auto* opening = dynamic_cast<Opening0Scene*>(child)) opening->setFrom(from);
    }
    return scene;
}

bool Opening0Scene::init() { return BaseOpeningScene::init(); }

void Opening0Scene::onEnter() {
    BaseOpeningScene::onEnter();
    GoogleAnalytics::trackView(GAScreen::Opening);
    lines_ = StoryDataManager::getInstance()->getStories(0);
    loadTimeline("scenes/Opening0Scene.csb");
}

void Opening0Scene::start() {
    playAnimation("fadein", [this] { nextStory(); });
}

void Opening0Scene::nextStory() {
    if (hasEnded()) return;
    ++index_;
    if (finished_) return;
    // index_ starts at -1, so four lines use 0 to 3 and the fifth call leaves; an empty list
    // leaves on the first.
    if (index_ >= static_cast<int>(lines_.size())) {
        finished_ = true;
        pf::Stage::instance().replaceScene(Opening1Scene::createScene(from_));
        return;
    }
    const std::string& text = lines_[index_].text;
    switch (index_) {
        case 0:
            startTextAnimation(text, [this] { startBlinkIconNext(); });
            return;
        case 1:
            startTextAnimation(text, [this] {
                // state_ stays 1 during the animation and becomes 3 when it is over, just before
                // the icon appears.
                state_ = 1;
                playAnimation("show_god", [this] {
                    state_ = 3;
                    startBlinkIconNext();
                });
            });
            return;
        case 2:
            startTextAnimation(text, [this] {
                state_ = 1;
                // Goes on to the next page by itself, without showing the icon.
                playAnimation("flash", [this] { nextStory(); });
            });
            return;
        case 3:
            changeTextColor(pf::Rgba(0x11, 0x11, 0x11, 255));
            // No callback, so this page shows no icon when its text is complete.
            startTextAnimation(text, nullptr);
            return;
        default:
            return;  // no page: each tap moves on by one
    }
}
