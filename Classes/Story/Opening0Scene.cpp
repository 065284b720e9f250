/*
 * Plays the first opening page by page. Entering loads the lines of story 0 and the timeline;
 * start() runs the fade-in, whose callback makes the first nextStory() call. Each further call
 * raises the inherited index_ and runs that page's text and animation, and past the last line the
 * scene is replaced by the second opening, which receives the same origin.
 */
#include "Story/Opening0Scene.h"

#include "Manager/StoryDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "Story/Opening1Scene.h"
#include "app/Stage.h"
#include "base/Log.h"
#include "scene/Scene.h"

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

void Opening0Scene::onEnter() {
    BaseOpeningScene::onEnter();
    GoogleAnalytics::trackView(GAScreen::Opening);
    // With no lines, the first nextStory() already runs past the end and goes on to the second
    // opening.
    lines_ = StoryDataManager::getInstance()->getStories(0);
    loadTimeline("scenes/Opening0Scene.csb");
}

void Opening0Scene::start() {
    playAnimation("fadein", [this] { nextStory(); });
}

void Opening0Scene::nextStory() {
    if (hasEnded()) return;
    ++index_;
    // Further calls while the scene is being replaced must not build the second opening again.
    if (finished_) return;
    if (index_ >= static_cast<int>(lines_.size())) {
        finished_ = true;
        pf::Scene* second = Opening1Scene::createScene(from_);
        // A scene that is not null may still lack an Opening1Scene child, so the children are
        // checked too.
        bool made = false;
        if (second != nullptr)
            for (pf::Node* child : second->children()) made = made || dynamic_cast<Opening1Scene*>(child) != nullptr;
        if (!made) {
            // Without the second opening the openings end here, as its skip would: the player
            // is not left on a finished page that no tap moves on.
            pf::log(pf::LogLevel::Error, "Opening", "the second opening could not be made: the openings end");
            end();
            return;
        }
        pf::Stage::instance().replaceScene(second);
        return;
    }
    const std::string& text = lines_[index_].text;
    switch (index_) {
        case 0:
            startTextAnimation(text, [this] { startBlinkIconNext(); });
            return;
        case 1:
            startTextAnimation(text, [this] {
                state_ = 1;
                playAnimation("show_god", [this] {
                    state_ = 3;
                    startBlinkIconNext();
                });
            });
            return;
        // This page needs no tap at its end: the flash calls nextStory() itself and so leads
        // straight into page 3.
        case 2:
            startTextAnimation(text, [this] {
                state_ = 1;
                playAnimation("flash", [this] { nextStory(); });
            });
            return;
        // The text turns nearly black here, and with no callback the next icon is not started.
        case 3:
            changeTextColor(pf::Rgba(0x11, 0x11, 0x11, 255));
            startTextAnimation(text, nullptr);
            return;
        default:
            return;  // no page: each tap moves on by one
    }
}
