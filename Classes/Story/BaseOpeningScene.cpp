/*
 * Runs the shared part of an opening as a small state machine: state 2 while a page is being
 * typed, 3 when it is fully shown and waits for a tap, 4 once the opening has ended. Entering the
 * screen prepares the label and touch handling, then calls start() a second later, from where a
 * subclass drives pages and animations. Callbacks check for the end when they fire, so a late one
 * cannot move the script on. Fast typing changes the time scale of the whole stage, so it must be
 * set back on each way out.
 */
#include "Story/BaseOpeningScene.h"

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilTransition.h"
#include "Framework/Navigator.h"
#include "Manager/TutorialManager.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/Label.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"
#include "sched/Scheduler.h"

namespace {
const char* const kSeClick = "click.mp3";
const char* const kPlaceholder = "とりあえず何かメッセージを入れておかないと、レンダリングがおかしくなる";

void setTimeScale(float scale) {
    pf::Stage::instance().scheduler().setTimeScale(scale);
}
}  // namespace

// The scale belongs to the stage's scheduler and outlives this screen. Leaving in the middle of a
// sped-up page without this would keep the next screen running fast.
BaseOpeningScene::~BaseOpeningScene() {
    setTimeScale(1.f);
}

pf::CallbackHandler::ClickFn BaseOpeningScene::onLocateClickCallback(const std::string& name) {
    if (name == "onClickClose") return [this](pf::Node*) { onClickClose(); };
    return nullptr;
}

void BaseOpeningScene::onEnter() {
    BaseScene::onEnter();
    const pf::Size visible = getVisibleSize();
    // Kept when the screen is entered again. It starts at opacity 0, so the placeholder is not
    // seen; startTextAnimation replaces it and reveals the label.
    if (label_ == nullptr) {
        label_ = pf::Label::create(kPlaceholder, Const::FONT_BOLD_NAME, 30.f, pf::Size(visible.width - 120.f, 225.f),
                                   pf::HAlign::Left, pf::VAlign::Top);
        label_->setLineHeight(46.f);
        label_->setTextColor(pf::Rgba(255, 255, 255, 255));
        label_->setPosition(pf::Point(visible.width / 2.f, label_->contentSize().height + 40.f));
        label_->setOpacity(0);
        addChild(label_);
    }
    iconNext_ = childByName("icon_next");
    if (iconNext_ != nullptr) iconNext_->setVisible(false);
    if (pf::Node* container = childByName("container")) {
        // One round lasts 1.65 seconds. The positions are absolute and the last is the origin, so
        // rounds join without a jump, and the container is expected to rest at (0, 0).
        container->runAction(pf::RepeatForever::create(pf::Sequence::create({
            pf::MoveTo::create(0.3f, pf::Point(-2.5f, 1.25f)),
            pf::MoveTo::create(0.3f, pf::Point(2.25f, 0.5f)),
            pf::MoveTo::create(0.15f, pf::Point(0.f, -2.5f)),
            pf::MoveTo::create(0.3f, pf::Point(2.f, -5.f)),
            pf::MoveTo::create(0.3f, pf::Point(3.f, 3.f)),
            pf::MoveTo::create(0.3f, pf::Point(0.f, 0.f)),
        })));
    }
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = [this](pf::Touch*) {
        onTouch();
        return true;
    };
    pf::Stage::instance().events().addListener(listener, this);
    runAction(pf::Sequence::create({pf::Delay::create(1.0f), pf::Call::create([this] { start(); })}));
}

// The first timeline that loads stays for the life of the screen; later calls return at once, even
// with another file name. After a failed load timeline_ stays empty and playAnimation treats its
// animations as ended.
void BaseOpeningScene::loadTimeline(const std::string& csb) {
    if (timeline_) return;
    pf::Timeline* timeline = pf::SceneLoader::loadTimeline(csb);
    if (timeline == nullptr) return;
    timeline_ = timeline;
    runAction(timeline);
    timeline->pauseAt(0);
}

void BaseOpeningScene::playAnimation(const std::string& name, std::function<void()> then) {
    // The end is tested when the animation finishes, not when it is started, because the player
    // may close the opening in between.
    auto guarded = [this, then = std::move(then)] {
        if (hasEnded()) return;
        if (then) then();
    };
    if (!timeline_) {
        pf::warn("opening_animation", "no timeline for \"" + name + "\"; taken as ended");
        guarded();
        return;
    }
    timeline_->setAnimationEndCallback(name, guarded);
    // An animation the timeline lacks (it warns) ends at once, so the script goes on.
    if (!timeline_->playAnimation(name, false)) guarded();
}

// The first tap on a page speeds up the typing, a tap on the full page asks for the next one. In
// other states a tap does nothing.
void BaseOpeningScene::onTouch() {
    if (state_ == 2) {
        SoundManager::getInstance()->playSoundEffect(kSeClick);
        // With a factor of 5 the 0.05 seconds per letter pass in 0.01 seconds of real time.
        setTimeScale(kFastTimeScale);
    } else if (state_ == 3) {
        SoundManager::getInstance()->playSoundEffect(kSeClick);
        nextStory();
    }
}

void BaseOpeningScene::startTextAnimation(std::string text, const std::function<void()>& done) {
    if (hasEnded() || label_ == nullptr) return;
    state_ = 2;
    if (iconNext_ != nullptr) {
        iconNext_->stopAllActions();
        iconNext_->setVisible(false);
    }
    // Also cancels the pending completion of a page still being typed, so that page's done never
    // runs.
    label_->stopAllActions();
    label_->setString(text);
    label_->setOpacity(0);
    label_->runAction(pf::Sequence::create({
        pf::Delay::create(0.2f),
        pf::Call::create([this, done] {
            label_->setOpacity(255);
            const size_t n = label_->letterCount();
            // With 20 letters, letter 0 shows at once, letter 19 after 0.95 seconds, and the page
            // counts as complete after 1.2 seconds.
            for (size_t i = 0; i < n; ++i) {
                pf::Node* letter = label_->letter(i);
                // A position without a letter node is skipped but still takes its 0.05 seconds.
                if (letter == nullptr) continue;
                letter->setVisible(false);
                letter->runAction(
                    pf::Sequence::create({pf::Delay::create(static_cast<float>(i) * 0.05f), pf::Show::create()}));
            }
            label_->runAction(pf::Sequence::create({
                pf::Delay::create(static_cast<float>(n) * 0.05f + 0.2f),
                pf::Call::create([this, done] {
                    if (hasEnded()) return;
                    // Set before done runs: done may start another page, and its state 2 must not
                    // be overwritten here.
                    state_ = 3;
                    setTimeScale(1.f);
                    if (done) done();
                }),
            }));
        }),
    }));
}

void BaseOpeningScene::startBlinkIconNext() {
    if (iconNext_ == nullptr) return;
    iconNext_->stopAllActions();
    iconNext_->setVisible(true);
    iconNext_->runAction(pf::RepeatForever::create(pf::Blink::create(1.5f, 2)));
}

void BaseOpeningScene::changeTextColor(const pf::Rgba& color) {
    if (label_ != nullptr) label_->setTextColor(color);
}

// State 4 is set first, so a second close or a late callback finds the opening ended and the route
// is advanced no more than once.
void BaseOpeningScene::end() {
    if (hasEnded()) return;
    state_ = 4;
    // Back to normal speed before the transition, which would otherwise run fast too.
    setTimeScale(1.f);
    if (label_ != nullptr) label_->stopAllActions();
    pf::Trace::instance().record("opening.end", fromName(from_));
    // A first run moves the tutorial on and fades to the story after the opening's id. From the
    // story list this screen is popped, returning to the one beneath it.
    switch (from_) {
        case kFromFirstRun:
            TutorialManager::getInstance()->nextRoute();
            UtilTransition::fade(Navigator::toStory(Const::OPENDING_ID_1 + 1, StoryFrom::kFromOpening), 1.0f);
            return;
        case kFromStoryList:
            UtilTransition::popFade(0.5f);
            return;
    }
}

void BaseOpeningScene::onClickClose() {
    SoundManager::getInstance()->playSoundEffect(kSeClick);
    end();
}
