/*
 * Provides what screens share: the cloud loop, the login bonus, a sliding banner, an error text,
 * the tutorial overlay and some dialogs. The banner, the error text and the overlay are stored as
 * named children instead of fields; showing one removes its predecessor by name, and hiding one
 * that is absent does nothing. Fixed z values place these layers relative to each other. The
 * overlay also filters touches, letting them through its holes and stopping them elsewhere.
 */
#include "Framework/BaseScene.h"

#include <cmath>
#include <optional>

#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilColor.h"
#include "Framework/PluralClippingNode.h"
#include "Framework/PushModalLayer.h"
#include "Garden/HelpEdenModalLayer.h"
#include "Garden/LoginBonusModalLayer.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/GAVocabulary.h"
#include "SDK/GoogleAnalytics.h"
#include "SDK/NativeLauncher.h"
#include "actions/Actions.h"
#include "app/Stage.h"
#include "events/Events.h"
#include "events/TouchListener.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {
const char* const kCloudCsb = "nodes/CloudNode.csb";
const char* const kInfomationCsb = "nodes/InfomationNode.csb";
const char* const kInfomationName = "infomation_node";
const char* const kErrorName = "error_label";
const char* const kClipperName = "black_clipper";
const char* const kArrowImage = "images/tutorial/tutorial_arrow.png";
}  // namespace

BaseScene::BaseScene() : visibleSize(pf::Stage::instance().visibleSize()), currentTutorial(0) {}

BaseScene::~BaseScene() = default;

bool BaseScene::init() {
    return pf::ColorLayer::init(pf::Rgba(255, 255, 255, 255));
}

void BaseScene::onEnter() {
    pf::ColorLayer::onEnter();
    // A screen that comes back on top (a pushed screen popped) keeps its one cloud loop.
    if (cloudStarted) return;
    // Set before the lookups, so a screen without clouds or without a timeline is not tried again
    // on its next entry.
    cloudStarted = true;
    if (childByName("common_cloud") == nullptr) return;
    pf::Timeline* timeline = pf::SceneLoader::loadTimeline(kCloudCsb);
    if (timeline == nullptr) return;
    runAction(timeline);
    timeline->playFrom(0, true);
}

// Claiming and showing are one step: claimDueBonus() runs first, and the dialog only reports the
// result. When nothing is due, onClosed is not called, so the caller must not rely on it in that
// case.
void BaseScene::checkLoginBonus(const std::function<void()>& onClosed) {
    const std::optional<LoginBonusTableData> granted = LoginBonusTableDataManager::getInstance()->claimDueBonus();
    if (!granted) return;

    std::function<void()> closed = onClosed;
    LoginBonusModalLayer* dialog = LoginBonusModalLayer::create(granted->day);
    if (dialog == nullptr) {
        // The reward is already granted; the caller's next step must not wait for a dialog
        // that will never close.
        if (closed) closed();
        return;
    }
    // The callback is copied into the dialog, because the caller's reference may be gone by the
    // time the dialog closes.
    dialog->setDidHide([closed]() {
        if (closed) closed();
    });
    addChild(dialog, kZModal);
    dialog->show();
}

void BaseScene::showInfomation(std::string text, const std::function<void()>& onTap) {
    removeChildByName(kInfomationName, true);
    pf::Node* banner = pf::SceneLoader::load(kInfomationCsb);
    if (banner == nullptr) return;
    banner->setName(kInfomationName);

    auto* btn = dynamic_cast<pf::ui::Widget*>(banner->childByName("btn"));
    if (btn != nullptr) {
        std::function<void()> tapped = onTap;
        btn->setTouchHandler([this, banner, tapped](pf::ui::Widget* sender, pf::ui::TouchEvent event) {
            if (event != pf::ui::TouchEvent::Ended) return;
            // One tap closes the banner; a second one during the slide-out is not a second tap.
            sender->setTouchEnabled(false);
            SoundManager::getInstance()->playSoundEffect("click.mp3");
            // Cancels the pending wait and automatic hide, so that the slide-out started below is
            // the only action moving the banner.
            banner->stopAllActions();
            if (tapped) tapped();
            hideInfomation();
        });
        // The height is used below to park the banner, so the button's size has to be taken over
        // before that.
        banner->setContentSize(btn->contentSize());
    }
    if (auto* label = dynamic_cast<pf::ui::Text*>(banner->childByName("text"))) label->setString(text);

    // With a visible height of 1000 and a banner 100 high, the banner starts at y 1050, slides to
    // 950, waits three seconds and goes back to 1050.
    const float half = banner->contentSize().height / 2;
    banner->setPosition(visibleSize.width / 2, visibleSize.height + half);
    addChild(banner, kZInfomation);
    banner->runAction(pf::Sequence::create({
        pf::MoveTo::create(0.3f, pf::Point(banner->position().x, visibleSize.height - half)),
        pf::Delay::create(3.0f),
        pf::Call::create([this]() { hideInfomation(); }),
    }));
}

// Serves both the timer and the tap. The banner keeps its name while sliding out, so
// showInfomation() can still find it then and remove it at once.
void BaseScene::hideInfomation() {
    pf::Node* banner = childByName(kInfomationName);
    if (banner == nullptr) return;
    const float half = banner->contentSize().height / 2;
    banner->runAction(pf::Sequence::create({
        pf::MoveTo::create(0.3f, pf::Point(banner->position().x, visibleSize.height + half)),
        pf::RemoveSelf::create(true),
    }));
}

void BaseScene::showError(std::string text) {
    SoundManager::getInstance()->playSoundEffect("alert.mp3");
    // Removes the previous text first, so errors in quick succession replace each other and the
    // new one gets its full second.
    hideError();
    pf::Label* label = pf::Label::create(text, Const::FONT_BOLD_NAME, 38, pf::Size(visibleSize.width - 40, 0),
                                         pf::HAlign::Left, pf::VAlign::Top);
    if (label == nullptr) return;
    label->setOutline(UtilColor::getColorForHex(0x111111, 255), 3);
    label->setTextColor(UtilColor::getColorForHex(0xFF0000, 255));
    label->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    label->setName(kErrorName);
    label->setHAlign(pf::HAlign::Center);
    addChild(label, kZError);
    label->runAction(pf::Sequence::create({pf::Delay::create(1.0f), pf::RemoveSelf::create(true)}));
}

void BaseScene::hideError() {
    pf::Node* label = childByName(kErrorName);
    if (label == nullptr) return;
    label->stopAllActions();
    label->removeFromParent(true);
}

void BaseScene::showBlackClipping(std::vector<pf::Node*> holes, const ClippingTouch& onTouch) {
    showClipping(150, std::move(holes), onTouch);
}

// Covers the screen in black at the given opacity, cut open at each hole. onTouch gets the overlay
// and the index of the hole touched, or -1 for a touch outside them. With several holes under one
// touch, the lowest index wins. A null hole is left out of the stencils but keeps its index: for
// {null, a}, touching a reports 1.
void BaseScene::showClipping(float opacity, std::vector<pf::Node*> holes, const ClippingTouch& onTouch) {
    removeChildByName(kClipperName, true);

    // Out-of-range or fractional values come from computed fades; a plain cast to 8 bits
    // would wrap 256 to clear and -1 to black.
    float clamped = std::isnan(opacity) ? 0.f : std::round(opacity);
    // The value is rounded before it is limited: 127.5 becomes 128, 300 becomes 255 and -1 becomes
    // 0. NaN has already become 0, since it would pass both comparisons unchanged.
    clamped = clamped < 0.f ? 0.f : (clamped > 255.f ? 255.f : clamped);
    pf::ColorLayer* black = pf::ColorLayer::create(pf::Rgba(0, 0, 0, 255));
    if (black == nullptr) return;
    black->setOpacity(static_cast<uint8_t>(clamped));

    std::vector<pf::Node*> stencils;
    for (pf::Node* hole : holes)
        if (hole != nullptr) stencils.push_back(hole);
    PluralClippingNode* clipper = PluralClippingNode::create();
    if (clipper == nullptr) return;
    clipper->setStencils(stencils);
    clipper->addChild(black);
    // Inverted, so the black is drawn everywhere except where the stencils are.
    clipper->setInverted(true);
    clipper->setAlphaThreshold(0.01f);
    clipper->setName(kClipperName);
    addChild(clipper, kZClipping);

    pf::TouchListener* listener = pf::TouchListener::create();
    listener->setSwallowTouches(true);
    ClippingTouch report = onTouch;
    // The overlay owns the listener, so the raw pointer lives as long as the handler can run.
    listener->onBegin = [holes, report, clipper](pf::Touch* touch) {
        const pf::Point at = touch->location();
        for (size_t i = 0; i < holes.size(); ++i) {
            // A hole that was never there keeps its place in the list: the caller's indices
            // stay those of the list it passed.
            if (holes[i] == nullptr) continue;
            // Tested where the hole is cut: in the screen's space, as the touch is.
            if (clipper->screenBoxOf(holes[i]).contains(at)) {
                if (report) report(clipper, static_cast<int>(i));
                // Declining the touch lets it travel on to whatever lies under the hole, so a
                // highlighted button still works.
                return false;
            }
        }
        if (report) report(clipper, -1);
        // Claiming the touch, with swallowing on, blocks everything under the dark area.
        return true;
    };
    pf::Stage::instance().events().addListener(listener, clipper);
}

void BaseScene::hideBlackClipping() {
    removeChildByName(kClipperName, true);
}

pf::Node* BaseScene::getCurrentBlackClipping() {
    return childByName(kClipperName);
}

// The sprite made from `frame` serves only as the shape of the hole, centred on the target if its
// anchor is its middle. The arrow is separate: it is placed `rise` above `at`, and
// hideBlackClipping() does not remove it.
void BaseScene::showFrameSpotlightWithArrow(const std::string& frame, const pf::Point& at, float rise) {
    if (pf::Sprite* hole = pf::Sprite::createFromFrame(frame)) {
        hole->setPosition(at);
        showBlackClipping({hole}, {});
    }
    if (pf::Sprite* arrow = showTutorialArrow(static_cast<TutorialArrowDirection>(1))) {
        arrow->setName("tutorial_arrow");
        arrow->setPosition(pf::Point(at.x, at.y + rise));
        addChild(arrow, 5);
    }
}

// Returns the arrow without a parent; the caller names, places and adds it. Null means that the
// image did not load.
pf::Sprite* BaseScene::showTutorialArrow(TutorialArrowDirection direction) {
    pf::Sprite* arrow = pf::Sprite::create(kArrowImage);
    if (arrow == nullptr) return nullptr;
    // Directions 2 and 3 turn the arrow sideways and bob along x; the others bob along y, with 1
    // turned upside down.
    pf::Point bob(0, 12);
    switch (static_cast<int>(direction)) {
        case 1:
            arrow->setRotation(180);
            break;
        case 2:
            arrow->setRotation(-90);
            bob = pf::Point(12, 0);
            break;
        case 3:
            arrow->setRotation(90);
            bob = pf::Point(12, 0);
            break;
        default:
            break;
    }
    // The second move is the exact opposite of the first, so the arrow ends each 0.5 s round where
    // it began and does not drift.
    arrow->runAction(pf::RepeatForever::create(pf::Sequence::create({
        pf::MoveBy::create(0.4f, bob),
        pf::MoveBy::create(0.1f, pf::Point(-bob.x, -bob.y)),
    })));
    return arrow;
}

// Does nothing unless UserDataManager asks for the dialog. Within this method, only the OK handler
// marks the dialog as shown and registers for notifications; opening it does neither.
void BaseScene::showPushModalLayer() {
    if (!UserDataManager::getInstance()->needShowPush()) return;
    PushModalLayer* dialog = PushModalLayer::create();
    if (dialog == nullptr) return;
    dialog->setOnClickOk([]() {
        SoundManager::getInstance()->playSoundEffect("click.mp3");
        GoogleAnalytics::trackEvent(GAEventCategory::Push, GAEventAction::Popup, GAEventLabel::Yes, 0);
        UserDataManager::getInstance()->setAlreadyShowPusu();
        NativeLauncher::registPushNotification();
    });
    addChild(dialog, kZModal);
    dialog->show();
}

void BaseScene::showHelpEdenModalLayer() {
    HelpEdenModalLayer* dialog = HelpEdenModalLayer::create();
    if (dialog == nullptr) return;
    addChild(dialog, kZModal);
    dialog->show();
}
