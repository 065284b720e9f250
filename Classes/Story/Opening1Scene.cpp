/*
 * Plays the second opening, story 1, in the same way as the first: the fade-in's callback asks for
 * the first page, and each nextStory() call shows one more. Most pages only type their text, while
 * a few add a character animation after it or, on page 3, before it. Past the last line the label
 * is hidden and a fade-out runs, whose callback calls end().
 */
#include "Story/Opening1Scene.h"

#include "Manager/StoryDataManager.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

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

void Opening1Scene::onEnter() {
    BaseOpeningScene::onEnter();
    lines_ = StoryDataManager::getInstance()->getStories(1);
    loadTimeline("scenes/Opening1Scene.csb");
}

void Opening1Scene::start() {
    playAnimation("fadein", [this] { nextStory(); });
}

void Opening1Scene::nextStory() {
    if (hasEnded()) return;
    ++index_;
    if (finished_) return;
    if (index_ >= static_cast<int>(lines_.size())) {
        // Set before the fade-out starts, so that a tap during it cannot start a second one.
        finished_ = true;
        if (label_ != nullptr) label_->setVisible(false);
        playAnimation("fadeout", [this] { end(); });
        return;
    }
    // A copy, because page 3 uses the text in a callback that runs after this function has
    // returned.
    const std::string text = lines_[index_].text;
    // Builds the callback for pages whose animation follows the text; the next icon starts
    // blinking only when that animation is over.
    auto thenAnimation = [this](const char* name) {
        return [this, name] {
            state_ = 1;
            playAnimation(name, [this] {
                state_ = 3;
                startBlinkIconNext();
            });
        };
    };
    switch (index_) {
        case 0:
            startTextAnimation(text, thenAnimation("show_chara"));
            return;
        case 3:
            // The order is reversed here: the enemy appears first and the text follows, so state_
            // is set before any text starts.
            state_ = 1;
            playAnimation("show_enemy", [this, text] {
                startTextAnimation(text, [this] {
                    pf::Node* container = childByName("container");
                    pf::Node* enemy = container != nullptr ? container->childByName("enemy") : nullptr;
                    // The enemy's idle loop is optional: without the node or its timeline, the
                    // page still goes on to the icon.
                    if (enemy != nullptr) {
                        if (pf::Timeline* loop = pf::SceneLoader::loadTimeline("nodes/opening/EnemyNode.csb")) {
                            enemy->runAction(loop);
                            loop->playFrom(0, true);
                        }
                    }
                    startBlinkIconNext();
                });
            });
            return;
        case 7:
            startTextAnimation(text, thenAnimation("fly_chara"));
            return;
        case 8:
            startTextAnimation(text, thenAnimation("attack_chara"));
            return;
        default:
            startTextAnimation(text, [this] { startBlinkIconNext(); });
            return;
    }
}
