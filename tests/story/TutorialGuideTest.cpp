// The tutorial guide: its timing, taps, callbacks and the overlay that holds it.
#include <string>
#include <vector>

#include "Story/TutorialFukidashiNode.h"
#include "StoryFixture.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

namespace story {
namespace {

class GuideTest : public StoryTest {
protected:
    // The scene holds the overlay, and a hidden overlay takes itself off it, so once a hide can
    // have ended the tests ask for the scene's child count and leave this pointer alone.
    TutorialFukidashiOverlayLayer* overlay(std::vector<std::string> lines) {
        auto* o = TutorialFukidashiOverlayLayer::create(std::move(lines));
        EXPECT_NE(o, nullptr);
        scene()->addChild(o, 5);
        return o;
    }
    static std::string shown(TutorialFukidashiNode* guide) { return guide->label()->string(); }
};

TEST_F(GuideTest, TheFirstLineShowsOnePointZeroFiveSecondsAfterShowOnTheAngelsHead) {
    TutorialFukidashiOverlayLayer* o = overlay({"一", "二"});
    TutorialFukidashiNode* guide = o->guide();
    const float h = guide->angel()->contentSize().height;
    EXPECT_EQ(guide->position(), pf::Point(320, 0));
    EXPECT_EQ(guide->angel()->position(), pf::Point(0, -h));
    EXPECT_EQ(guide->balloon()->position(), pf::Point(0, h));
    EXPECT_EQ(guide->balloon()->scale(), 0.f);
    EXPECT_EQ(o->opacity(), 0);
    const pf::Size b = guide->balloon()->contentSize();
    pf::Label* label = guide->label();
    EXPECT_EQ(label->fontSize(), 32.f);
    EXPECT_EQ(label->box(), pf::Size(b.width - 80, b.height - 100));
    EXPECT_EQ(label->customLineHeight(), 46.f);
    EXPECT_EQ(label->textColor(), pf::Rgba(0x11, 0x11, 0x11, 255));
    EXPECT_EQ(label->position(), pf::Point(b.width / 2, b.height / 2 + 25));

    o->show();
    // The line is due at 1.05 s, which is frame 63. Checking after 62 and after 64 frames brackets
    // it without resting on how the float sums round at the boundary itself.
    step(62);  // 1.033 s
    EXPECT_EQ(shown(guide), "");
    EXPECT_FALSE(guide->isReady());
    EXPECT_EQ(effects("modal.mp3"), 1);  // the pop
    EXPECT_EQ(o->opacity(), 150);
    step(2);  // 1.067 s
    EXPECT_EQ(shown(guide), "一");
    EXPECT_TRUE(guide->isReady());
    EXPECT_EQ(guide->angel()->position(), pf::Point(0, 0));
    EXPECT_EQ(guide->balloon()->scale(), 1.f);
}

TEST_F(GuideTest, TapsAdvanceOnlyWhileReadyAndFinishRunsOnceOnTheTapAfterTheLastLine) {
    TutorialFukidashiOverlayLayer* o = overlay({"一", "二"});
    std::vector<int> indices;
    int finished = 0;
    o->setOnCallbackShowText([&](int i) { indices.push_back(i); });
    o->setOnCallbackFinishText([&](TutorialFukidashiOverlayLayer* self) {
        EXPECT_EQ(self, o);
        ++finished;
    });
    o->show();
    seconds(0.5);
    tap();  // sliding in: claimed, silent
    EXPECT_EQ(effects("modal.mp3"), 0);
    seconds(0.6);
    ASSERT_EQ(indices, (std::vector<int>{0}));
    tap();
    EXPECT_EQ(shown(o->guide()), "二");
    EXPECT_EQ(indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(finished, 0);
    tap();
    EXPECT_EQ(finished, 1);
    tap();
    tap();
    // Every tap while ready clicks, also after the finish, and changes nothing.
    EXPECT_EQ(effects("modal.mp3"), 1 + 4);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(shown(o->guide()), "二");
}

TEST_F(GuideTest, AnOverlayWithoutFinishHidesAndRemovesItselfAndNoTouchPassesIt) {
    int clicks = 0;
    // The button fills the screen below the overlay, so a touch that leaks through raises clicks.
    auto* under = pf::ui::Button::create();
    under->setContentSize(pf::Size(640, 1136));
    under->setAnchor(pf::Point(0, 0));
    under->setClickHandler([&](pf::ui::Widget*) { ++clicks; });
    scene()->addChild(under, 0);
    TutorialFukidashiOverlayLayer* o = overlay({"一"});
    o->show();
    seconds(1.1);
    tap();  // past the last line: hides
    EXPECT_FALSE(o->guide()->isReady());
    tap();  // hiding: claimed and silent
    EXPECT_EQ(effects("modal.mp3"), 2);
    EXPECT_EQ(o->parent(), scene());
    // Hiding takes 0.2 + 0.4 s, so 0.62 s is just enough; the one child left is the button.
    seconds(0.62);
    EXPECT_EQ(scene()->childCount(), 1u);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GuideTest, HidingThroughTheOverlayRunsTheCallersFunctionBeforeTheOverlayGoes) {
    TutorialFukidashiOverlayLayer* o = overlay({"一"});
    bool stillThere = false;
    int calls = 0;
    o->setOnCallbackFinishText([&](TutorialFukidashiOverlayLayer* self) {
        // self is copied because the inner function runs about 0.6 s later, when the outer
        // callback's parameter is gone; calls and stillThere are locals of the test and live on,
        // so references do.
        self->hide([&, self] {
            ++calls;
            stillThere = self->parent() == scene();
        });
    });
    o->show();
    seconds(1.1);
    tap();
    seconds(0.55);
    EXPECT_EQ(calls, 0);  // the angel slides out 0.2 + 0.4 s
    seconds(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(scene()->childCount(), 0u);
}

TEST_F(GuideTest, NoLinesFinishesRightAfterThePopAndTakesNoTapWhileHiding) {
    TutorialFukidashiOverlayLayer* o = overlay({});
    int finished = 0;
    o->setOnCallbackFinishText([&](TutorialFukidashiOverlayLayer* self) {
        ++finished;
        self->hide(nullptr);
    });
    o->show();
    // With no line to show, the finish comes at 1.05 s without a tap, and its callback starts the
    // hide at once, so the tap at 1.1 s falls inside the hide.
    seconds(1.1);
    EXPECT_EQ(finished, 1);
    tap();
    EXPECT_EQ(effects("modal.mp3"), 1);  // the pop only
    seconds(0.7);
    EXPECT_EQ(scene()->childCount(), 0u);
}

TEST_F(GuideTest, AFinishCallbackSetInsideTheFinishIsKeptForTheNextEnd) {
    auto* guide = TutorialFukidashiNode::create({"一"});
    scene()->addChild(guide);
    std::vector<std::string> calls;
    guide->setOnCallbackFinishText([&](TutorialFukidashiNode* g) {
        calls.push_back("first");
        // The new callback replaces the one now running. It survives only if the guide lets go of
        // the old one before calling it; clearing the slot after the call would lose "second".
        g->setOnCallbackFinishText([&](TutorialFukidashiNode*) { calls.push_back("second"); });
    });
    guide->show();
    seconds(0.9);  // no dimming first: 0.6 s slide, 0.25 s pop
    tap();
    tap();
    tap();
    // The first tap passes the only line and runs "first", the next runs "second", and the third
    // finds nothing left, as a callback is spent by one run.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace story
