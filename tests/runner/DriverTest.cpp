// The driver in process: taps by path and name through the real dispatcher, typing into an
// edit box, dialogs seen at the screen root, and a trip to the background.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "support/PlatformFixture.h"
#include "testing/Driver.h"
#include "testing/Scenario.h"
#include "time/Clock.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Text.h"
#include "testing/Hooks.h"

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
  ASSERT_TRUE(script("tap panel/btn_ok\ntap @btn_ok\ntype code \"AB12\"\nexpect visible panel/btn_ok\n"
                     "expect scene Screen\ndump tree\n"))
      << error_;
  EXPECT_EQ(clicks_, 2);
  EXPECT_EQ(box_->getText(), "AB12");
  EXPECT_NE(out_.find("Button name=\"btn_ok\""), std::string::npos) << out_;
  EXPECT_FALSE(script("tap panel/missing\n"));
  EXPECT_EQ(error_, "line 1: tap panel/missing: no node panel/missing on Screen");
  button_->setVisible(false);
  EXPECT_FALSE(script("tap @btn_ok\n"));
  EXPECT_NE(error_.find("not on screen"), std::string::npos);
  EXPECT_FALSE(script("expect scene PlayScene\n"));
  EXPECT_FALSE(script("type panel \"x\"\n"));
}

TEST_F(DriverTest, DialogsAtTheScreensDialogLevelAreTraced) {
  auto* dialog = ConfirmLayer::create();
  auto* text = pf::ui::Text::create("本当によろしいですか？", "fonts/normal.ttf", 24);
  dialog->addChild(text);
  screen_->addChild(dialog, 5);
  driver_.step();
  EXPECT_TRUE(pf::Trace::instance().has("dialog.open", "ConfirmLayer \"本当によろしいですか？\""));
  auto records = pf::Trace::instance().channel("dialog.open");
  driver_.step(3);
  EXPECT_EQ(pf::Trace::instance().channel("dialog.open").size(), records.size());   // once
}

TEST_F(DriverTest, BackgroundMovesOnlyTheWallClock) {
  double wall = pf::Clock::instance().wallNow();
  uint64_t frame = pf::Clock::instance().frame();
  driver_.background(3 * 3600);
  EXPECT_EQ(app_.log, "BF");
  EXPECT_NEAR(pf::Clock::instance().wallNow() - wall, 3 * 3600 + 1.0 / 60, 1e-3);
  EXPECT_EQ(pf::Clock::instance().frame(), frame + 1);
}
