/*
 * Plays a guide as a chain of actions, each step starting the next from its end: the angel slides
 * in, the balloon pops open, then taps step through the lines until the finish callback runs. Taps
 * count only while the ready flag is set, which happens after the balloon has opened and ends when
 * hiding starts. The overlay wraps one guide and forwards its two callbacks, reading its own at
 * the moment of the call, so they can be set or replaced after creation. A guide has to be shown
 * before its lines can advance.
 */
#include "Story/TutorialFukidashiNode.h"

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "scenefile/Timeline.h"

namespace {
const char* const kSeModal = "modal.mp3";
constexpr uint8_t kDimOpacity = 150;

// The result of onBegin decides whether the node claims the touch; a claimed touch is swallowed
// and goes no further.
pf::TouchListener* swallowingListener(pf::Node* node, std::function<bool(pf::Touch*)> onBegin) {
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegin = std::move(onBegin);
    pf::Stage::instance().events().addListener(listener, node);
    return listener;
}
}  // namespace

// ---- TutorialFukidashiNode ----

TutorialFukidashiNode* TutorialFukidashiNode::create(std::vector<std::string> lines) {
    return pf::createObject<TutorialFukidashiNode>(std::move(lines));
}

TutorialFukidashiNode::~TutorialFukidashiNode() {
    if (timeline_ != nullptr) timeline_->release();
}

// Builds the guide in its hidden state: the angel one full height below the node's origin, the
// balloon at scale 0 where her head will be. The balloon is a sibling of the angel, not her child,
// so it does not move with her and hide() has to treat the two separately.
bool TutorialFukidashiNode::init(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    if (!pf::Node::init()) return false;

    angel_ = pf::Sprite::create(kChara);
    // An empty sprite stands in for a missing image, because later methods use angel_ and balloon_
    // without a null check.
    if (angel_ == nullptr) angel_ = pf::Sprite::create();
    const pf::Size angelSize = angel_->contentSize();
    angel_->setAnchor(pf::Point(0.5f, 0.f));
    angel_->setPosition(pf::Point(0.f, -angelSize.height));
    addChild(angel_);

    balloon_ = pf::Sprite::create(kFukidashi);
    if (balloon_ == nullptr) balloon_ = pf::Sprite::create();
    const pf::Size balloonSize = balloon_->contentSize();
    balloon_->setAnchor(pf::Point(0.5f, 0.f));
    balloon_->setPosition(pf::Point(0.f, angelSize.height));
    balloon_->setScale(0.f);
    addChild(balloon_);

    // The text box is smaller than the balloon and sits above its middle: a balloon of 600 by 400
    // gives a box of 520 by 300 at (300, 225).
    label_ = pf::Label::create("", Const::FONT_NORMAL_NAME, 32.f,
                               pf::Size(balloonSize.width - 80.f, balloonSize.height - 100.f), pf::HAlign::Center,
                               pf::VAlign::Center);
    if (label_ == nullptr) return false;
    label_->setLineHeight(46.f);
    label_->setTextColor(pf::Rgba(0x11, 0x11, 0x11, 255));
    label_->setPosition(pf::Point(balloonSize.width / 2.f, balloonSize.height / 2.f + 25.f));
    balloon_->addChild(label_);

    swallowingListener(this, [this](pf::Touch*) {
        // Taps that come before the balloon is open or during the hiding are claimed too, but have
        // no effect.
        if (ready_) {
            SoundManager::getInstance()->playSoundEffect(kSeModal);
            nextText();
        }
        return true;
    });
    return true;
}

void TutorialFukidashiNode::onEnter() {
    pf::Node::onEnter();
    // A node can enter more than once; the timeline is loaded and started only the first time. If
    // loading fails the guide works without it.
    if (timeline_ != nullptr) return;
    timeline_ = pf::SceneLoader::loadTimeline(kAngelCsb);
    if (timeline_ == nullptr) return;
    timeline_->retain();
    runAction(timeline_);
    timeline_->playFrom(0, true);
}

void TutorialFukidashiNode::show() {
    const float x = angel_->position().x;
    angel_->runAction(pf::Sequence::create({
        pf::MoveTo::create(0.4f, pf::Point(x, 0.f)),
        pf::MoveTo::create(0.05f, pf::Point(x, 10.f)),
        pf::MoveTo::create(0.05f, pf::Point(x, 0.f)),
        pf::Delay::create(0.1f),
        pf::Call::create([this] { didShow(); }),
    }));
}

void TutorialFukidashiNode::didShow() {
    SoundManager::getInstance()->playSoundEffect(kSeModal);
    balloon_->runAction(pf::Sequence::create({
        pf::ScaleTo::create(0.1f, 1.05f),
        pf::ScaleTo::create(0.05f, 1.f),
        pf::Delay::create(0.1f),
        pf::Call::create([this] {
            // Ready before the first line: a guide without lines may hide at once, and its
            // hide clears the flag again.
            ready_ = true;
            nextText();
        }),
    }));
}

// With the lines "A" and "B", the opening call shows "A" with index 0, the first tap shows "B"
// with index 1 and the second tap runs the finish callback. Further calls do nothing unless a new
// finish callback has been set.
void TutorialFukidashiNode::nextText() {
    if (!lines_.empty()) {
        // Copied, since erasing the front element would invalidate a reference to it.
        const std::string line = lines_.front();
        lines_.erase(lines_.begin());
        label_->setString(line);
        ++index_;
        if (onShowText_) onShowText_(index_);
        return;
    }
    if (!onFinish_) return;
    // Taken out before the call: it runs once, a callback set inside it is kept, and nothing
    // of this guide is touched after it returns.
    std::function<void(TutorialFukidashiNode*)> finish = std::move(onFinish_);
    onFinish_ = nullptr;
    finish(this);
}

// Replaces any finish callback set earlier. The guide is still on the screen while afterHide runs
// and is removed right after it.
void TutorialFukidashiNode::addBareTo(pf::Node* screen, int z, std::function<void()> afterHide) {
    setOnCallbackFinishText([afterHide = std::move(afterHide)](TutorialFukidashiNode* self) {
        self->hide([afterHide, self] {
            if (afterHide) afterHide();
            self->removeFromParent();
        });
    });
    screen->addChild(this, z);
    show();
}

void TutorialFukidashiNode::hide(const std::function<void()>& callback) {
    ready_ = false;
    // Stopping the actions also cancels an opening still under way, so neither didShow() nor the
    // first line can come after the hiding has begun.
    balloon_->stopAllActions();
    balloon_->runAction(pf::ScaleTo::create(0.1f, 0.f));
    angel_->stopAllActions();
    // The balloon is gone after 0.1 s; the angel waits 0.2 s and slides for 0.4 s, so the callback
    // runs 0.6 s after the call.
    angel_->runAction(pf::Sequence::create({
        pf::Delay::create(0.2f),
        pf::MoveBy::create(0.4f, pf::Point(0.f, -angel_->contentSize().height)),
        pf::Call::create([this, callback] {
            // Removing the guide may drop its last reference; this one keeps it alive until the
            // function ends.
            pf::Ref<TutorialFukidashiNode> keep(this);
            if (callback) {
                callback();
            } else {
                removeFromParent();
            }
        }),
    }));
}

// ---- TutorialFukidashiOverlayLayer ----

TutorialFukidashiOverlayLayer* TutorialFukidashiOverlayLayer::create(std::vector<std::string> lines) {
    return pf::createObject<TutorialFukidashiOverlayLayer>(std::move(lines));
}

TutorialFukidashiOverlayLayer* TutorialFukidashiOverlayLayer::addTo(pf::Node* screen, std::vector<std::string> lines,
                                                                    std::function<void()> then) {
    if (screen == nullptr) return nullptr;
    TutorialFukidashiOverlayLayer* overlay = create(std::move(lines));
    if (overlay == nullptr) return nullptr;
    overlay->setTag(kTag);
    // The overlay's hide() copies `then` into its own callback, so it stays valid through the
    // slide-out.
    overlay->setOnCallbackFinishText(
        [then = std::move(then)](TutorialFukidashiOverlayLayer* self) { self->hide(then); });
    screen->addChild(overlay, 5);
    return overlay;
}

bool TutorialFukidashiOverlayLayer::init(std::vector<std::string> lines) {
    if (!pf::ColorLayer::init(pf::Rgba(0, 0, 0, 0))) return false;
    guide_ = TutorialFukidashiNode::create(std::move(lines));
    if (guide_ == nullptr) return false;
    // The guide's origin is the middle of the bottom edge; its sprites are placed relative to that
    // point.
    guide_->setPosition(pf::Point(pf::Stage::instance().visibleSize().width / 2.f, 0.f));
    guide_->setOnCallbackShowText([this](int index) {
        if (onShowText_) onShowText_(index);
    });
    // The guide gives up its finish callback before calling it, so this runs once. Without a
    // callback of its own the overlay simply hides, so it cannot stay up after the last line.
    guide_->setOnCallbackFinishText([this](TutorialFukidashiNode*) {
        if (onFinish_) {
            onFinish_(this);
        } else {
            hide(nullptr);
        }
    });
    addChild(guide_);
    swallowingListener(this, [](pf::Touch*) { return true; });
    return true;
}

void TutorialFukidashiOverlayLayer::show() {
    runAction(pf::Sequence::create({
        pf::FadeTo::create(0.2f, kDimOpacity),
        pf::Call::create([this] { guide_->show(); }),
    }));
}

void TutorialFukidashiOverlayLayer::hide(const std::function<void()>& callback) {
    // The guide always gets a callback here, so it does not remove itself but leaves together with
    // the overlay. The dimming stays at full strength until then.
    guide_->hide([this, callback] {
        // The caller's function may drop the last outside hold of the overlay.
        pf::Ref<TutorialFukidashiOverlayLayer> keep(this);
        // Runs before the removal, so isUpOn() still finds a tagged overlay from inside the
        // callback.
        if (callback) callback();
        removeFromParent();
    });
}
