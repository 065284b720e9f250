// The screen base: error text, information banner, tutorial overlay and its touches, the
// arrow, the login-bonus check with the real managers, the notification question, the cloud.
#include <cmath>
#include <string>
#include <vector>

#include "Framework/BaseScene.h"
#include "Framework/PushModalLayer.h"
#include "FrameworkFixture.h"
#include "Gacha/GachaFirstScene.h"
#include "Garden/HelpScene.h"
#include "Garden/LoginBonusModalLayer.h"
#include "Manager/LoginBonusTableDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "files/Files.h"
#include "scene/ColorLayer.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "testing/TreeDump.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using framework::FrameworkTest;

// Puts a concrete HelpScene on the running scene and keeps it as a BaseScene pointer, so the tests
// go through the base interface alone. Time moves when a test calls step or seconds, which is why
// the waits below can be added up exactly.
class ScreenTest : public FrameworkTest {
protected:
    // The base SetUp comes first because scene() is used right after it. A failed ASSERT here ends
    // SetUp, and googletest then skips the test body, so no test runs with a null screen.
    void SetUp() override {
        FrameworkTest::SetUp();
        screen = HelpScene::create();
        ASSERT_NE(screen, nullptr);
        scene()->addChild(screen);
    }
    // A button on the screen that counts its clicks.
    pf::ui::Button* button(const pf::Rect& box, int* clicks) {
        // With the anchor at (0, 0) the position is the lower left corner, so the button covers
        // exactly the given box and the tests can read touch points off the rectangle.
        auto* b = pf::ui::Button::create();
        b->setAnchor(pf::Point(0, 0));
        b->setContentSize(box.size);
        b->setPosition(box.origin);
        // The lambda keeps the raw pointer, so the counter has to outlive any click on the button.
        // The tests pass locals declared before the button is made.
        b->setClickHandler([clicks](pf::ui::Widget*) { ++*clicks; });
        screen->addChild(b);
        return b;
    }
    // Looks through the direct children and adds 1 for each match. childByName yields a single
    // node and would hide a leftover duplicate, so tests about replacing a node count by name
    // instead.
    int countNamed(const std::string& name) const {
        int n = 0;
        for (pf::Node* c : screen->children()) n += c->name() == name;
        return n;
    }
    BaseScene* screen = nullptr;
};

// The size checked here is the base of the positions used below: the centre is (320, 568) and the
// top edge lies at y 1136.
TEST_F(ScreenTest, ScreenRootIsAnOpaqueWhiteLayerOfTheVisibleSize) {
    EXPECT_EQ(screen->color(), pf::Rgb(255, 255, 255));
    EXPECT_EQ(screen->opacity(), 255);
    EXPECT_EQ(screen->getVisibleSize(), pf::Size(640, 1136));
    EXPECT_EQ(screen->contentSize(), pf::Size(640, 1136));
}

// The first text would run out at 1.0 s. The second comes at 0.5 s and so lasts until 1.5 s. The
// look at 1.1 s falls between the two ends, and the one at 1.6 s after both.
TEST_F(ScreenTest, ErrorTextShowsOneSecondAndASecondCallReplacesIt) {
    screen->showError("x");
    EXPECT_EQ(effects("alert.mp3"), 1);
    auto* label = dynamic_cast<pf::Label*>(screen->childByName("error_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->z(), 6);
    EXPECT_EQ(label->position(), pf::Point(320, 568));
    EXPECT_EQ(label->string(), "x");
    EXPECT_EQ(label->fontSize(), 38.f);
    EXPECT_EQ(label->box().width, 600.f);
    EXPECT_EQ(label->hAlign(), pf::HAlign::Center);
    EXPECT_EQ(label->textColor(), pf::Rgba(255, 0, 0, 255));
    EXPECT_EQ(label->outlineColor(), pf::Rgba(0x11, 0x11, 0x11, 255));
    EXPECT_EQ(label->outlineWidth(), 3.f);
    seconds(0.5);
    screen->showError("y");
    // The old label has to be gone as soon as the second call returns, not when its own second is
    // over.
    EXPECT_EQ(countNamed("error_label"), 1);
    seconds(0.6);  // 1.1 s after the first: the second stays
    ASSERT_NE(screen->childByName("error_label"), nullptr);
    // The label is looked up again, since the pointer taken before belongs to the replaced one.
    EXPECT_EQ(dynamic_cast<pf::Label*>(screen->childByName("error_label"))->string(), "y");
    seconds(0.5);
    EXPECT_EQ(screen->childByName("error_label"), nullptr);
    // Hiding with no label present must be harmless, because the text may already have timed out
    // by itself.
    screen->hideError();  // nothing to hide
}

// Follows one banner along its whole course: in by 0.3 s, still at rest at 3.2 s, moving out at
// 3.45 s and removed by 3.6 s. An empty callback is allowed.
TEST_F(ScreenTest, BannerSlidesInHoldsAndSlidesOut) {
    screen->showInfomation("お知らせ", {});
    pf::Node* banner = screen->childByName("infomation_node");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->z(), 3);
    EXPECT_EQ(banner->contentSize(), pf::Size(600, 100));
    EXPECT_EQ(dynamic_cast<pf::ui::Text*>(banner->childByName("text"))->string(), "お知らせ");
    // The banner is 100 high, so a centre 50 above the top edge puts it just out of sight. At rest
    // the centre is 50 below that edge, at y 1086, and the whole banner shows.
    EXPECT_EQ(banner->position(), pf::Point(320, 1136 + 50));
    seconds(0.3);
    EXPECT_NEAR(banner->position().y, 1136 - 50, 1e-2);
    seconds(2.9);
    EXPECT_NEAR(banner->position().y, 1136 - 50, 1e-2);
    seconds(0.25);  // 3.45 s: the slide-out is under way
    // The lookup guards the next line: the banner pointer may be read only while the node is still
    // in the tree.
    ASSERT_NE(screen->childByName("infomation_node"), nullptr);
    EXPECT_GT(banner->position().y, 1136 - 50);
    seconds(0.15);  // 3.6 s
    EXPECT_EQ(screen->childByName("infomation_node"), nullptr);
}

// Two things can close a banner, its timer and a tap. The tap has to win once and for all: a
// second tap during the slide-out and the passing of the original closing time must both leave the
// count at 1.
TEST_F(ScreenTest, BannerTapCallsBackOnceAndCancelsTheTimedClose) {
    int taps = 0;
    screen->showInfomation("a", [&] { ++taps; });
    seconds(0.3);
    screen->showInfomation("b", [&] { ++taps; });  // replaces at once, without a slide-out
    EXPECT_EQ(countNamed("infomation_node"), 1);
    pf::Node* banner = screen->childByName("infomation_node");
    EXPECT_EQ(dynamic_cast<pf::ui::Text*>(banner->childByName("text"))->string(), "b");
    // The replacement starts again from its hidden position although the first banner had already
    // arrived, so it plays a full slide-in of its own.
    EXPECT_EQ(banner->position().y, 1136 + 50);
    seconds(1.0);
    const pf::Point at = centreOf(banner->childByName("btn"));
    tap(at);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(effects("click.mp3"), 1);
    // Three frames are enough for the slide-out to begin but leave the banner in the tree, so its
    // button can still be found and tapped.
    step(3);
    tap(centreOf(banner->childByName("btn")));  // during the slide-out
    EXPECT_EQ(taps, 1);
    seconds(0.3);
    EXPECT_EQ(screen->childByName("infomation_node"), nullptr);
    // This takes the clock beyond 4.3 s, well after the 3.6 s at which an untouched banner is
    // gone, so a timed close left running would have had its chance to call back.
    seconds(3.0);
    EXPECT_EQ(taps, 1);
}

// Checks both sides of a touch at each point: which index the overlay reports, and which button
// beneath receives the click. Hole 0 covers x 100 to 300 and y 100 to 200, the other hole x 250 to
// 450 and y 150 to 250.
TEST_F(ScreenTest, OverlayLetsTouchesThroughItsHolesOnly) {
    int under0 = 0, under1 = 0, elsewhere = 0;
    pf::ui::Button* hole0 = button(pf::Rect(100, 100, 200, 100), &under0);
    pf::ui::Button* hole1 = button(pf::Rect(250, 150, 200, 100), &under1);  // overlaps hole 0
    button(pf::Rect(400, 700, 100, 100), &elsewhere);

    std::vector<int> reports;
    pf::Node* reportedOverlay = nullptr;
    // The null entry stands for a hole whose node was not found. It is accepted and cuts nothing,
    // yet it takes up index 1, so the second button reports 2.
    screen->showBlackClipping({hole0, nullptr, hole1}, [&](pf::Node* overlay, int i) {
        reports.push_back(i);
        reportedOverlay = overlay;
    });
    pf::Node* overlay = screen->getCurrentBlackClipping();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->name(), "black_clipper");
    EXPECT_EQ(overlay->z(), 4);
    // The dark layer is the overlay's one child. The tests below rely on this when they fetch it
    // as children()[0].
    ASSERT_EQ(overlay->childCount(), 1u);
    auto* dark = dynamic_cast<pf::ColorLayer*>(overlay->children()[0]);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->opacity(), 150);
    EXPECT_EQ(dark->color(), pf::Rgb(0, 0, 0));

    struct Case {
        pf::Point at;
        int report;
        int clicks0, clicks1, clicksElsewhere;
    };
    // Indices are those of the list passed in: the missing hole keeps its place.
    const std::vector<Case> cases = {
        {{150, 150}, 0, 1, 0, 0},
        // In both: the first hole of the list reports, the touch reaches the top
        // button (the one added last).
        {{275, 175}, 0, 0, 1, 0},
        {{420, 220}, 2, 0, 1, 0},
        {{450, 750}, -1, 0, 0, 0},  // outside every hole: swallowed
        {{10, 10}, -1, 0, 0, 0},
    };
    // The point (450, 750) lies on the third button, so a count of 0 there shows that the overlay
    // swallowed the touch. At (10, 10) there is no button, and the report is still -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.toString());
        reports.clear();
        under0 = under1 = elsewhere = 0;
        tap(c.at);
        EXPECT_EQ(reports, std::vector<int>{c.report});
        EXPECT_EQ(reportedOverlay, overlay);
        EXPECT_EQ(under0, c.clicks0);
        EXPECT_EQ(under1, c.clicks1);
        EXPECT_EQ(elsewhere, c.clicksElsewhere);
    }
    // Moves and ends report nothing.
    reports.clear();
    // The finger goes down outside the holes and slides into hole 0. The single -1 shows that the
    // answer is settled when the touch begins and that entering a hole later adds no 0.
    touch(pf::TouchPhase::Began, pf::Point(10, 10));
    touch(pf::TouchPhase::Moved, pf::Point(150, 150));
    touch(pf::TouchPhase::Ended, pf::Point(150, 150));
    EXPECT_EQ(reports, std::vector<int>{-1});

    screen->hideBlackClipping();
    EXPECT_EQ(screen->getCurrentBlackClipping(), nullptr);
    // The same point was swallowed while the overlay stood. The counter was reset in the loop and
    // has stayed at 0 since, so 1 means that this tap got through.
    tap(pf::Point(450, 750));
    EXPECT_EQ(elsewhere, 1);
}

// Checks the drawing rather than the touches. The arrow is centred on (200, 300) and covers x 170
// to 230, so the point at x 160 is 10 outside the hole and has to be dark.
TEST_F(ScreenTest, OverlayDarkensEverythingButItsHoles) {
    pf::Sprite* hole = pf::Sprite::create("images/tutorial/tutorial_arrow.png");  // 60 x 80
    ASSERT_NE(hole, nullptr);
    hole->setPosition(200, 300);
    screen->addChild(hole);
    screen->showBlackClipping({hole}, {});
    step();
    pf::Node* dark = screen->getCurrentBlackClipping()->children()[0];
    EXPECT_FALSE(pf::testing::visibleAt(dark, pf::Point(200, 300)));
    EXPECT_TRUE(pf::testing::visibleAt(dark, pf::Point(200 - 40, 300)));  // just beside it
    EXPECT_TRUE(pf::testing::visibleAt(dark, pf::Point(500, 900)));
    // The node that gives the hole its shape stays visible itself; the overlay must not cover it.
    EXPECT_TRUE(pf::testing::visibleAt(hole, pf::Point(200, 300)));
}

// The cut and the touch test must both use the hole's place on screen. The centre is 300 + 2 * 10
// = 320 on each axis, so the hole covers x 260 to 380 and y 240 to 400.
TEST_F(ScreenTest, AParentedHoleIsTouchedWhereItIsCut) {
    // The hole's parent is moved and scaled: on screen the 60 x 80 arrow stands
    // at (320, 320), 120 x 160.
    pf::Node* holder = pf::Node::create();
    holder->setPosition(300, 300);
    holder->setScale(2);
    screen->addChild(holder);
    pf::Sprite* hole = pf::Sprite::create("images/tutorial/tutorial_arrow.png");
    ASSERT_NE(hole, nullptr);
    hole->setPosition(10, 10);
    holder->addChild(hole);
    int under = 0;
    // The button covers 300 to 340 on both axes, inside the hole on screen, so a tap at (320, 320)
    // can reach it.
    button(pf::Rect(300, 300, 40, 40), &under);
    std::vector<int> reports;
    screen->showBlackClipping({hole}, [&](pf::Node*, int i) { reports.push_back(i); });
    step();
    pf::Node* dark = screen->getCurrentBlackClipping()->children()[0];
    struct Case {
        pf::Point at;
        bool darkShows;
        int report;
        int clicks;
    };
    // In the parent's space the hole's box runs from -20 to 40 across and from -30 to 50 up, and
    // (20, 20) lies in it. A touch test that forgot the parent's move and scale would report 0
    // there instead of -1.
    const Case cases[] = {
        {{320, 320}, false, 0, 1},  // the visible hole: the button under it is pressed
        {{320, 430}, true, -1, 0},  // the dark part above it: swallowed
        {{20, 20}, true, -1, 0},    // where the hole's box lies in its parent's space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.toString());
        reports.clear();
        under = 0;
        // Darkness and touch are checked at the same point, so the picture and the touch area
        // cannot drift apart unnoticed.
        EXPECT_EQ(pf::testing::visibleAt(dark, c.at), c.darkShows);
        tap(c.at);
        EXPECT_EQ(reports, std::vector<int>{c.report});
        EXPECT_EQ(under, c.clicks);
    }
}

// Opacity comes in as a float and ends as a whole number from 0 to 255: 127.6 becomes 128, 300
// becomes 255 and -1 becomes 0. NaN needs its own care, since comparisons with it are false and
// converting it to an integer is undefined; it has to give 0.
TEST_F(ScreenTest, OverlayOpacityIsClampedAndRounded) {
    const std::vector<std::pair<float, int>> cases = {{150, 150}, {0, 0},  {255, 255},    {300, 255},
                                                      {256, 255}, {-1, 0}, {127.6f, 128}, {NAN, 0}};
    for (const auto& [given, shown] : cases) {
        SCOPED_TRACE(given);
        screen->showClipping(given, {}, {});
        // The overlays are not hidden between the cases, so a count of 1 shows that each call
        // replaces the one before.
        EXPECT_EQ(countNamed("black_clipper"), 1);
        EXPECT_EQ(screen->getCurrentBlackClipping()->children()[0]->opacity(), shown);
    }
}

// Directions 0 and 1 bob along y, 2 and 3 along x. The value 9 is outside that range and must
// behave like 0.
TEST_F(ScreenTest, TutorialArrowTurnsAndBobs) {
    struct Case {
        int direction;
        float rotation;
        pf::Point bob;
    };
    const std::vector<Case> cases = {
        {0, 0, {0, 12}}, {1, 180, {0, 12}}, {2, -90, {12, 0}}, {3, 90, {12, 0}}, {9, 0, {0, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        pf::Sprite* arrow = screen->showTutorialArrow(static_cast<BaseScene::TutorialArrowDirection>(c.direction));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->imageName(), "images/tutorial/tutorial_arrow.png");
        // The arrow comes back without a parent, so the caller chooses its place and adds it to a
        // node. The bobbing is then measured from that place.
        EXPECT_EQ(arrow->parent(), nullptr);
        EXPECT_EQ(arrow->rotation(), c.rotation);
        arrow->setPosition(100, 100);
        screen->addChild(arrow);
        // One bob takes 0.5 s: 12 units out at 0.4 s and back at 0.5 s. The look at 0.9 s is the
        // same peak of the second round, which shows that the movement repeats.
        seconds(0.4);
        EXPECT_NEAR(arrow->position().x, 100 + c.bob.x, 1e-3);
        EXPECT_NEAR(arrow->position().y, 100 + c.bob.y, 1e-3);
        seconds(0.1);
        EXPECT_NEAR(arrow->position().x, 100, 1e-3);
        EXPECT_NEAR(arrow->position().y, 100, 1e-3);
        seconds(0.4);  // and again
        EXPECT_NEAR(arrow->position().x, 100 + c.bob.x, 1e-3);
        arrow->removeFromParent();
    }
}

// Gives the screen a small bonus table of its own, so the granted amounts are known. Day 1 brings
// 5 of item 2, which the tests below see as 5 more diamonds.
class LoginBonusCheckTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pf::Files& files = pf::Files::instance();
        ASSERT_TRUE(files.writeText(files.writablePath() + "dtbl",
                                    R"({"data":[{"day":1,"icon":2,"item_id":2,"value":5},)"
                                    R"({"day":2,"icon":1,"item_id":1,"value":500}]})"));
        // Starts from fresh user data, so the first bonus due is that of day 1.
        UserDataManager::getInstance()->reset();
    }
    // Finds the dialog by type among the screen's direct children and returns null if there is
    // none, so the tests use it to prove both presence and absence.
    LoginBonusModalLayer* dialog() const {
        for (pf::Node* c : screen->children())
            if (auto* d = dynamic_cast<LoginBonusModalLayer*>(c)) return d;
        return nullptr;
    }
};

// Route 15 still counts as the tutorial, while 16, used by the tests below, no longer does. The
// check stops before any side effect: no grant, no dialog and no mission date written.
TEST_F(LoginBonusCheckTest, DuringTheTutorialNothingHappens) {
    TutorialManager::getInstance()->setCurrentRoute(15);
    // Despite its name the variable holds the diamond count.
    const int coins = UserDataManager::getInstance()->getHasDiamond();
    int closed = 0;
    screen->checkLoginBonus([&] { ++closed; });
    seconds(1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(UserDataManager::getInstance()->getHasDiamond(), coins);
    EXPECT_FALSE(pf::KeyValueStore::instance().has("last_mission_date"));
    // The callback is not called on this path, so a caller cannot count on it to go on.
    EXPECT_EQ(closed, 0);
}

// The order matters: missions are refreshed, the bonus is granted and recorded, then the dialog
// opens, and the callback waits until it has closed.
TEST_F(LoginBonusCheckTest, ADueBonusIsGrantedRecordedShownAndCallsBackAfterClosing) {
    TutorialManager::getInstance()->setCurrentRoute(16);
    const int coins = UserDataManager::getInstance()->getHasDiamond();
    int closed = 0;
    screen->checkLoginBonus([&] { ++closed; });
    EXPECT_TRUE(pf::KeyValueStore::instance().has("last_mission_date"));  // missions refreshed first
    // The grant is already in place when the call returns, with the dialog still open. Leaving the
    // game at this point neither loses the bonus nor makes it due again.
    EXPECT_EQ(UserDataManager::getInstance()->getHasDiamond(), coins + 5);
    EXPECT_FALSE(LoginBonusTableDataManager::getInstance()->isLoginBonus());
    LoginBonusModalLayer* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getDay(), 1);
    EXPECT_EQ(d->z(), 5);
    EXPECT_EQ(effects("modal.mp3"), 1);
    seconds(0.3);
    // This tap comes too early and must be ignored. Half a second later the dialog is still open,
    // and the next tap is the one that closes it.
    tap(pf::Point(320, 568));  // the day's stamp is still landing
    seconds(0.5);
    EXPECT_EQ(closed, 0);
    tap(pf::Point(320, 568));
    // Closing takes time: 0.1 s after the tap the callback is still waiting, and by 0.3 s it has
    // been called and the dialog is gone.
    seconds(0.1);
    EXPECT_EQ(closed, 0);
    seconds(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialog(), nullptr);

    // Claimed today: a second check does nothing.
    screen->checkLoginBonus([&] { ++closed; });
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(UserDataManager::getInstance()->getHasDiamond(), coins + 5);
}

// The table is replaced by one with a row for day 2 alone, while the day due is 1. The day is
// still marked as claimed, so the count can move on past the gap.
TEST_F(LoginBonusCheckTest, ADayTheTableSkipsIsClaimedWithNothingGrantedOrShown) {
    TutorialManager::getInstance()->setCurrentRoute(16);
    pf::Files& files = pf::Files::instance();
    ASSERT_TRUE(
        files.writeText(files.writablePath() + "dtbl", R"({"data":[{"day":2,"icon":1,"item_id":2,"value":7}]})"));
    const int diamonds = UserDataManager::getInstance()->getHasDiamond();
    int closed = 0;
    screen->checkLoginBonus([&] { ++closed; });
    seconds(1);
    EXPECT_EQ(dialog(), nullptr);
    // With no dialog to close, the callback stays uncalled, as it does during the tutorial.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(UserDataManager::getInstance()->getHasDiamond(), diamonds);
    EXPECT_EQ(LoginBonusTableDataManager::getInstance()->getCurrentLoginBonusDay(), 1);
    EXPECT_FALSE(LoginBonusTableDataManager::getInstance()->isLoginBonus());
}

// Without its node file the dialog cannot be built. The bonus was granted before that and stays,
// and the callback runs within the call itself, since no dialog will ever close to trigger it.
TEST_F(LoginBonusCheckTest, WhenTheDialogCannotBeMadeTheCallerStillGoesOn) {
    TutorialManager::getInstance()->setCurrentRoute(16);
    removeResource("nodes/login_bonus/LoginBonusNode.csb");
    const int coins = UserDataManager::getInstance()->getHasDiamond();
    int closed = 0;
    screen->checkLoginBonus([&] { ++closed; });
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(UserDataManager::getInstance()->getHasDiamond(), coins + 5);
    EXPECT_EQ(closed, 1);
}

// The question is tied to needShowPush: accepting clears the flag, and a later call then adds
// nothing to the screen.
TEST_F(ScreenTest, NotificationQuestionUntilAccepted) {
    ASSERT_TRUE(UserDataManager::getInstance()->needShowPush());
    screen->showPushModalLayer();
    PushModalLayer* d = nullptr;
    for (pf::Node* c : screen->children())
        if (auto* p = dynamic_cast<PushModalLayer*>(c)) d = p;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->z(), 5);
    // No handler is set for the answer no, so the screen does nothing of its own when the player
    // declines.
    EXPECT_FALSE(d->getOnClickNo());
    seconds(0.3);
    tap(centreOf(d->getModalNode()->childByName("btn_ok")));
    EXPECT_FALSE(UserDataManager::getInstance()->needShowPush());
    bool tracked = false;
    // Accepting is also reported to analytics. The call goes through JNI, so the test searches the
    // recorded trace of that channel for the class name.
    for (const pf::TraceRecord& r : pf::Trace::instance().channel("jni"))
        tracked = tracked || r.text.find("GoogleAnalytics") != std::string::npos;
    EXPECT_TRUE(tracked);
    seconds(0.3);
    const size_t before = screen->childCount();
    screen->showPushModalLayer();
    EXPECT_EQ(screen->childCount(), before);
}

TEST_F(ScreenTest, HelpDialogSlidesInAndLeavesOnClose) {
    screen->showHelpEdenModalLayer();
    // The new dialog is picked up as the last child, so this has to follow the call directly,
    // before another node is added.
    pf::Node* dialog = screen->children().back();
    EXPECT_EQ(dialog->z(), 5);
    pf::Node* panel = dialog->childByName("panel");
    seconds(0.3);
    EXPECT_NEAR(panel->position().y, 568 + 50, 1e-2);
    tap(centreOf(panel->childByName("btn_close")));
    seconds(0.35);
    // The dialog may already be destroyed here, so its pointer is compared but not read.
    for (pf::Node* c : screen->children()) EXPECT_NE(c, dialog);
}

// A screen that adds nothing to the base, read from a shipped file that has a cloud.
class CloudOnlyScreen : public BaseScene {
public:
    static CloudOnlyScreen* create() { return pf::createObject<CloudOnlyScreen>(); }
};
// Connects the class to the scene loader, which creates nodes through a reader registered by name.
class CloudOnlyScreenReader : public T_NodeReader<CloudOnlyScreenReader, CloudOnlyScreen> {};

// Entering the scene starts the cloud, not loading. A second entry must not start it again, or two
// timelines would drive the same nodes.
TEST_F(FrameworkTest, CloudStartsOnTheFirstEntryOnly) {
    // Takes over the reader name used in the shipped file, so the file's root becomes a
    // CloudOnlyScreen. It adds no actions of its own, and the action count below is therefore that
    // of the base.
    pf::SceneLoader::registerReader("GachaFirstSceneReader", CloudOnlyScreenReader::getInstance);
    auto* screen = dynamic_cast<BaseScene*>(pf::SceneLoader::load("scenes/GachaFirstScene.csb"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->childByName("common_cloud"), nullptr);
    EXPECT_FALSE(screen->isCloudStarted());
    scene()->addChild(screen);
    EXPECT_TRUE(screen->isCloudStarted());
    EXPECT_EQ(screen->runningActionCount(), 1u);
    pf::Node* cloud = screen->childByName("common_cloud")->childByName("cloud_1");
    const pf::Point start = cloud->position();
    seconds(1);
    EXPECT_NE(cloud->position(), start);  // the timeline drives the embedded cloud
    // The extra reference keeps the screen alive while it has no parent. It is given back once the
    // scene holds the screen again.
    screen->retain();
    screen->removeFromParent(false);
    scene()->addChild(screen);  // back on top
    screen->release();
    // A count of 1 rules out both mistakes: 0 would mean that the timeline was lost on removal, 2
    // that re-entry started another.
    EXPECT_EQ(screen->runningActionCount(), 1u);

    // A screen without a cloud starts nothing.
    BaseScene* bare = HelpScene::create();
    scene()->addChild(bare);
    // The flag says that the first entry has been dealt with, not that a cloud is moving: it is
    // true here with no action running.
    EXPECT_TRUE(bare->isCloudStarted());
    EXPECT_EQ(bare->runningActionCount(), 0u);
}

}  // namespace
