// The driver in process: taps by path and name through the real dispatcher, typing into an
// edit box, dialogs seen at the screen root, and a trip to the background.
#include <gtest/gtest.h>

#include "Framework/PinchGestureRecognizer.h"
#include "app/Application.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "billing/Store.h"
#include "events/Events.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "support/PlatformFixture.h"
#include "testing/AndroidApp.h"
#include "testing/Driver.h"
#include "testing/Hooks.h"
#include "testing/Scenario.h"
#include "testing/StoreScript.h"
#include "time/Clock.h"
#include "time/Random.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Panel.h"
#include "ui/Text.h"

namespace {

class ConfirmLayer : public pf::Layer {
public:
    static ConfirmLayer* create() { return pf::createObject<ConfirmLayer>(); }
};

class Screen : public pf::Node {
public:
    static Screen* create() { return pf::createObject<Screen>(); }
};

class App : public pf::Application {
public:
    bool onLaunch() override { return true; }
    void onBackground() override { log += "B"; }
    void onForeground() override { log += "F"; }
    std::string log;
};

class DriverTest : public testsupport::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        pf::testing::resetStage();
        screen_ = Screen::create();
        screen_->setContentSize(pf::Size(640, 1136));
        auto* panel = pf::Node::create();
        panel->setName("panel");
        screen_->addChild(panel);
        button_ = pf::ui::Button::create();
        button_->setName("btn_ok");
        button_->setContentSize(pf::Size(100, 50));
        button_->setPosition(pf::Point(300, 500));
        button_->setClickHandler([this](pf::ui::Widget*) { ++clicks_; });
        panel->addChild(button_);
        box_ = pf::ui::EditBox::create(pf::Size(300, 60));
        box_->setName("code");
        screen_->addChild(box_);
        pf::Scene* scene = pf::Scene::create();
        scene->addChild(screen_);
        pf::Stage::instance().run(scene);
        driver_.setOutput([this](const std::string& s) { out_ += s; });
        // The test's own notion of a dialog: a ConfirmLayer anywhere on the screen.
        driver_.setDialogFinder([](pf::Node* root, std::vector<pf::Node*>& out) {
            std::function<void(pf::Node*)> walk = [&](pf::Node* n) {
                for (pf::Node* c : n->children()) {
                    if (dynamic_cast<ConfirmLayer*>(c)) out.push_back(c);
                    walk(c);
                }
            };
            walk(root);
        });
        ASSERT_TRUE(driver_.launch(app_, error_));
        driver_.step();
    }
    void TearDown() override {
        pf::testing::resetStage();
        PlatformFixture::TearDown();
    }
    bool script(const std::string& text) {
        std::vector<pf::testing::ScenarioStep> steps;
        if (!pf::testing::Scenario::parse(text, steps, error_)) return false;
        return driver_.runAll(steps, error_);
    }

    App app_;
    pf::testing::Driver driver_;
    Screen* screen_ = nullptr;
    pf::ui::Button* button_ = nullptr;
    pf::ui::EditBox* box_ = nullptr;
    int clicks_ = 0;
    std::string error_, out_;
};

}  // namespace

TEST_F(DriverTest, TapsTypesAndChecks) {
    EXPECT_EQ(driver_.screenName(), "Screen");
    ASSERT_TRUE(
        script("tap panel/btn_ok\ntap @btn_ok\ntype code \"AB12\"\nexpect visible panel/btn_ok\n"
               "expect scene Screen\ndump tree\n"))
        << error_;
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(box_->getText(), "AB12");
    EXPECT_NE(out_.find("Button name=\"btn_ok\""), std::string::npos) << out_;
    EXPECT_FALSE(script("tap panel/missing\n"));
    EXPECT_EQ(error_, "line 1: tap panel/missing: no node panel/missing on Screen");
    button_->setVisible(false);
    EXPECT_FALSE(script("tap @btn_ok\n"));
    EXPECT_EQ(error_,
              "line 1: tap @btn_ok: no node @btn_ok that is shown and takes touches on Screen; passed over: "
              "panel/btn_ok (hidden)");
    EXPECT_FALSE(script("expect scene PlayScene\n"));
    EXPECT_FALSE(script("type panel \"x\"\n"));
}

TEST_F(DriverTest, DialogsTheFinderNamesAreTracedOnceWhenTheyAppear) {
    auto* other = pf::Layer::create();  // not a dialog by the finder, whatever its z
    screen_->addChild(other, 5);
    auto* dialog = ConfirmLayer::create();
    auto* text = pf::ui::Text::create("本当によろしいですか？", "fonts/normal.ttf", 24);
    dialog->addChild(text);
    screen_->childByName("panel")->addChild(dialog);
    const size_t before = pf::Trace::instance().channel("dialog.open").size();
    driver_.step();
    auto records = pf::Trace::instance().channel("dialog.open");
    ASSERT_EQ(records.size(), before + 1);
    EXPECT_EQ(records.back().text, "ConfirmLayer \"本当によろしいですか？\"");
    driver_.step(3);
    EXPECT_EQ(pf::Trace::instance().channel("dialog.open").size(), records.size());  // once
    // Closed and opened again: traced again.
    dialog->retain();
    dialog->removeFromParent();
    driver_.step();
    screen_->addChild(dialog, 5);
    dialog->release();
    driver_.step();
    EXPECT_EQ(pf::Trace::instance().channel("dialog.open").size(), records.size() + 1);
}

TEST_F(DriverTest, ADialogsButtonsAreReachedByPathAndTapAtNamePassesOverWhatCannotTakeIt) {
    // A dialog with no name inside a nameless container, holding a button named as the
    // screen's own: by path through the dialog's class, and by name the dialog's button wins.
    auto* holder = pf::Node::create();
    screen_->addChild(holder, 10);
    auto* dialog = ConfirmLayer::create();
    holder->addChild(dialog);
    int dialogClicks = 0;
    auto* ok = pf::ui::Button::create();
    ok->setName("btn_ok");
    ok->setContentSize(pf::Size(80, 40));
    ok->setPosition(pf::Point(100, 200));
    ok->setClickHandler([&](pf::ui::Widget*) { ++dialogClicks; });
    dialog->addChild(ok);
    auto* far = pf::ui::Button::create();  // outside the screen
    far->setName("btn_far");
    far->setContentSize(pf::Size(10, 10));
    far->setPosition(pf::Point(900, 200));
    dialog->addChild(far);
    auto* label = pf::ui::Text::create("x", "fonts/normal.ttf", 24);  // takes no touches
    label->setName("btn_far");
    dialog->addChild(label);
    driver_.step();
    ASSERT_TRUE(script("tap ConfirmLayer/btn_ok\ntap Node/ConfirmLayer/btn_ok\ntap @btn_ok\n")) << error_;
    EXPECT_EQ(dialogClicks, 3);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(script("tap @btn_far\n"));
    EXPECT_EQ(error_,
              "line 1: tap @btn_far: no node @btn_far that is shown and takes touches on Screen; passed over: "
              "Node/ConfirmLayer/btn_far (outside the screen), Node/ConfirmLayer/btn_far (takes no touches)");
    // The dump gives the box on the screen (the parents' origins added) and what takes touches.
    ASSERT_TRUE(script("dump tree\n"));
    EXPECT_NE(out_.find("Button name=\"btn_ok\" pos=(100, 200) size=(80 x 40) visible=1"), std::string::npos) << out_;
    EXPECT_NE(out_.find("| box=60,180 80x40 shown touches\n"), std::string::npos) << out_;
    button_->setVisible(false);
    ASSERT_TRUE(script("dump tree\n"));
    EXPECT_NE(out_.find("| box=250,475 100x50 hidden touches\n"), std::string::npos) << out_;

    // A tap on nothing that takes it is traced; a tap that is taken is not.
    const size_t misses = pf::Trace::instance().channel("touch.miss").size();
    ASSERT_TRUE(script("tap 600,1100\ntap ConfirmLayer/btn_ok\n"));
    const auto traced = pf::Trace::instance().channel("touch.miss");
    ASSERT_EQ(traced.size(), misses + 1);
    EXPECT_EQ(traced.back().text, "600,1100");
    // The dialog closing is traced with its class.
    holder->removeFromParent();
    driver_.step();
    ASSERT_FALSE(pf::Trace::instance().channel("dialog.close").empty());
    EXPECT_EQ(pf::Trace::instance().channel("dialog.close").back().text, "ConfirmLayer");
}

TEST_F(DriverTest, ATapOnANodeClippedOutOfViewFailsInsteadOfDoingNothing) {
    // A list panel clips its rows: a row scrolled below it is drawn, but nowhere to be seen.
    auto* list = pf::ui::Panel::create();
    list->setName("list");
    list->setContentSize(pf::Size(300, 200));
    list->setPosition(pf::Point(320, 700));  // its box: 170,600 300x200
    list->setClippingEnabled(true);
    screen_->addChild(list);
    int clicks = 0;
    auto* row = pf::ui::Button::create("images/simple_modal/sm_btn_no.png");
    row->setName("btn_row");
    row->setContentSize(pf::Size(100, 50));
    row->setPosition(pf::Point(100, -100));
    row->setClickHandler([&](pf::ui::Widget*) { ++clicks; });
    list->addChild(row);
    driver_.step();
    EXPECT_FALSE(script("tap list/btn_row\n"));
    EXPECT_EQ(error_,
              "line 1: tap list/btn_row: nothing of the node shows at its centre (scrolled or clipped out of view)");
    EXPECT_FALSE(script("tap @btn_row\n"));
    EXPECT_NE(error_.find("passed over: list/btn_row (scrolled or clipped out of view)"), std::string::npos) << error_;
    row->setPosition(pf::Point(100, 100));  // scrolled into view
    driver_.step();
    ASSERT_TRUE(script("tap list/btn_row\ntap @btn_row\n")) << error_;
    EXPECT_EQ(clicks, 2);
}

TEST_F(DriverTest, BackgroundMovesOnlyTheWallClock) {
    double wall = pf::Clock::instance().wallNow();
    uint64_t frame = pf::Clock::instance().frame();
    driver_.background(3 * 3600);
    EXPECT_EQ(app_.log, "BF");
    EXPECT_NEAR(pf::Clock::instance().wallNow() - wall, 3 * 3600 + 1.0 / 60, 1e-3);
    EXPECT_EQ(pf::Clock::instance().frame(), frame + 1);
}

TEST_F(DriverTest, GoingToTheBackgroundCancelsTheFingersDown) {
    // A finger held on the button, and one queued but not yet delivered, when the app leaves.
    std::vector<pf::TouchPhase> phases;
    pf::TouchListener* l = pf::TouchListener::create();
    l->onBegin = [&](pf::Touch*) { return phases.push_back(pf::TouchPhase::Began), true; };
    l->onEnd = [&](pf::Touch*) { phases.push_back(pf::TouchPhase::Ended); };
    l->onCancel = [&](pf::Touch*) { phases.push_back(pf::TouchPhase::Cancelled); };
    pf::Stage::instance().events().addListener(l, -1);
    ASSERT_TRUE(script("touch began 350,525\n")) << error_;
    pf::Stage::instance().queueTouch(pf::TouchPhase::Ended, 0, pf::Point(350, 525));
    driver_.background(60);
    EXPECT_EQ(phases, (std::vector<pf::TouchPhase>{pf::TouchPhase::Began, pf::TouchPhase::Cancelled}));
    EXPECT_EQ(clicks_, 0);
    // The same finger's next tap is a touch of its own again.
    ASSERT_TRUE(script("tap panel/btn_ok\n")) << error_;
    EXPECT_EQ(clicks_, 1);
    pf::Stage::instance().events().removeListener(l);
}

TEST_F(DriverTest, PinchMovesTwoFingersAboutTheCentre) {
    struct Seen {
        int id;
        char phase;
        pf::Point at;
    };
    std::vector<Seen> seen;
    pf::TouchListener* l = pf::TouchListener::create();
    l->onBegin = [&](pf::Touch* t) {
        seen.push_back({t->id(), 'b', t->location()});
        return true;
    };
    l->onMove = [&](pf::Touch* t) { seen.push_back({t->id(), 'm', t->location()}); };
    l->onEnd = [&](pf::Touch* t) { seen.push_back({t->id(), 'e', t->location()}); };
    pf::Stage::instance().events().addListener(l, screen_);
    const uint64_t frame = pf::Clock::instance().frame();
    // Away from the button, which would take a touch for itself.
    ASSERT_TRUE(script("pinch 300,900 100 300 2f\n")) << error_;
    // Began, two moves and the release: one frame each, both fingers in every frame.
    EXPECT_EQ(pf::Clock::instance().frame(), frame + 4);
    const Seen expected[] = {
        {0, 'b', {250, 900}}, {1, 'b', {350, 900}}, {0, 'm', {200, 900}}, {1, 'm', {400, 900}},
        {0, 'm', {150, 900}}, {1, 'm', {450, 900}}, {0, 'e', {150, 900}}, {1, 'e', {450, 900}},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].id, expected[i].id) << i;
        EXPECT_EQ(seen[i].phase, expected[i].phase) << i;
        EXPECT_EQ(seen[i].at, expected[i].at) << i;
    }
}

TEST_F(DriverTest, TheGamesPinchGestureFollowsAScriptedPinch) {
    auto* pinch = PinchGestureRecognizer::create();
    float scale = 1.f;
    int reports = 0;
    pinch->onPinch = [&](PinchGestureRecognizer* r) {
        if (r->getStatus() != GestureRecognizer::kStatusChanged) return;
        scale *= r->getPinchFactor();
        ++reports;
    };
    screen_->addChild(pinch);
    driver_.step();
    ASSERT_TRUE(script("pinch 320,900 100 300 10f\npinch 320,900 300 200 5f\n")) << error_;
    EXPECT_EQ(reports, 2 * (10 + 5));  // each finger's move in each frame
    EXPECT_NEAR(scale, 2.f, 1e-3f);    // × 3, then × 2/3
}

TEST_F(DriverTest, ClockMovesTheWallClockWhileTheGameRuns) {
    const int64_t wall = pf::Clock::instance().wallSeconds();
    const uint64_t frame = pf::Clock::instance().frame();
    ASSERT_TRUE(script("clock -1d\n")) << error_;
    EXPECT_EQ(pf::Clock::instance().wallSeconds(), wall - 86400);
    ASSERT_TRUE(script("clock +90m\n")) << error_;
    EXPECT_EQ(pf::Clock::instance().wallSeconds(), wall - 86400 + 5400);
    EXPECT_EQ(pf::Clock::instance().frame(), frame);  // no step, no background
    EXPECT_EQ(app_.log, "");
    EXPECT_DOUBLE_EQ(driver_.deviceClockOffset(), -86400 + 5400);  // what servers do not follow
    driver_.background(3600);                                      // time passing moves every clock alike
    EXPECT_DOUBLE_EQ(driver_.deviceClockOffset(), -86400 + 5400);
    EXPECT_TRUE(pf::Trace::instance().has("device.clock", "-86400s"));
    EXPECT_TRUE(pf::Trace::instance().has("device.clock", "+5400s"));
}

TEST_F(DriverTest, RandomValuesAndVideoAvailabilityAreScripted) {
    pf::Random::system().clearScript();
    ASSERT_TRUE(script("random next 7 4294967295 0\n")) << error_;
    EXPECT_EQ(pf::Random::system().next32(), 7u);
    EXPECT_EQ(pf::Random::system().next32(), 4294967295u);
    EXPECT_EQ(pf::Random::system().next32(), 0u);
    EXPECT_EQ(pf::Random::system().scriptedLeft(), 0u);
    auto& android = pf::testing::AndroidApp::instance();
    ASSERT_TRUE(script("video none\n")) << error_;
    EXPECT_FALSE(android.movieAvailable());
    ASSERT_TRUE(script("video ready\n")) << error_;
    EXPECT_TRUE(android.movieAvailable());
}

namespace {

// What the store reports, in order.
class StoreLog : public pf::billing::Listener {
public:
    void onInitialized(bool) override { log += "init;"; }
    void onSuccess(const pf::billing::Product& p) override { log += "success " + p.id + ";"; }
    void onFailure(const pf::billing::Product& p, const std::string&) override { log += "failure " + p.id + ";"; }
    void onCanceled(const pf::billing::Product& p) override { log += "canceled " + p.id + ";"; }
    void onRestored(const pf::billing::Product& p) override {
        log += "restored " + p.id + (p.signature.empty() ? "" : " signed") + ";";
    }
    void onProductRequestSuccess(const std::vector<pf::billing::Product>&) override {}
    void onProductRequestFailure(const std::string&) override {}
    void onRestoreComplete(bool, const std::string&) override { log += "complete;"; }
    std::string log;
};

}  // namespace

TEST_F(DriverTest, PurchasesThatNeverAnswerAndOrdersHandedBack) {
    pf::testing::StoreScript::instance().reset();
    StoreLog listener;
    auto& store = pf::billing::Store::instance();
    store.setListener(&listener);
    store.init(nullptr);
    driver_.step(90);
    listener.log.clear();

    ASSERT_TRUE(script("purchase next never\n")) << error_;
    store.purchase("crystal_100");
    driver_.step(600);  // ten seconds: nothing comes
    EXPECT_EQ(listener.log, "");
    EXPECT_TRUE(pf::Trace::instance().has("billing.unanswered", "crystal_100"));
    EXPECT_TRUE(store.owned().empty());

    // An order the game never asked for in this run, handed back as after a cut-off.
    ASSERT_TRUE(script("purchase restore crystal_500\nwait 1.1s\n")) << error_;
    EXPECT_EQ(listener.log, "restored crystal_500 signed;");
    ASSERT_EQ(store.owned().size(), 1u);  // held until the game consumes it
    EXPECT_EQ(store.owned()[0].id, "crystal_500");

    // The next purchase is answered again.
    listener.log.clear();
    store.purchase("crystal_100");
    driver_.step(90);
    EXPECT_EQ(listener.log, "success crystal_100;");
    store.setListener(nullptr);
    pf::testing::StoreScript::instance().reset();
}

TEST_F(DriverTest, RepeatRunsItsLinesUntilItsConditionHoldsWithinItsLimit) {
    // Each tap counts; the third one opens the dialog the block waits for.
    button_->setClickHandler([this](pf::ui::Widget*) {
        if (++clicks_ == 3) screen_->addChild(ConfirmLayer::create(), 5);
    });
    const double started = pf::Clock::instance().uptime();
    ASSERT_TRUE(
        script("repeat until trace dialog.open ConfirmLayer 10s\n"
               "  tap panel/btn_ok\n"
               "  wait 1s\n"
               "end\n"))
        << error_;
    // Checked before each line: the dialog is seen after the third tap's frame, not after its wait.
    EXPECT_EQ(clicks_, 3);
    EXPECT_LT(pf::Clock::instance().uptime() - started, 2.5);

    // Already true: the lines never run. A trace condition counts only what came after the
    // block began, so the old record does not end the next block.
    ASSERT_TRUE(script("repeat until scene Screen 1s\n  tap panel/btn_ok\nend\n")) << error_;
    EXPECT_EQ(clicks_, 3);
    EXPECT_FALSE(script("repeat until trace dialog.open ConfirmLayer 2s\n  wait 0.5s\nend\n"));
    EXPECT_EQ(error_, "line 1: repeat until trace dialog.open ConfirmLayer 2s: not met within 2 s (showing Screen)");

    // An empty block waits frame by frame; a text condition reads what the screen shows.
    auto* label = pf::ui::Text::create("", "fonts/normal.ttf", 24);
    screen_->addChild(label);
    label->setString("クリア");
    ASSERT_TRUE(script("repeat until text クリア 1s\nend\n")) << error_;

    // A failing line inside a nested block is named by its own line.
    EXPECT_FALSE(
        script("repeat until scene PlayScene 1m\n"
               "  repeat until scene Other 1m\n"
               "    wait 1f\n"
               "    tap panel/missing\n"
               "  end\n"
               "end\n"));
    EXPECT_EQ(error_, "line 4: tap panel/missing: no node panel/missing on Screen");
    // Lines that take no time still let the game run to the limit.
    EXPECT_FALSE(script("repeat until scene PlayScene 0.5s\n  expect scene Screen\nend\n"));
    EXPECT_NE(error_.find("not met within 0.5 s"), std::string::npos) << error_;
}
