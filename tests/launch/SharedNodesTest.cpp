// The badge and currency nodes that launch registers readers for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Core/GameApplication.h"
#include "Framework/BatchNode.h"
#include "Framework/DiamondNode.h"
#include "app/Stage.h"
#include "base/RefCounted.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "support/PlatformFixture.h"

namespace {

class SharedNodesTest : public testsupport::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    pf::Stage::instance().reset();
    pf::SceneLoader::clearReaders();
    pf::SceneLoader::clearCache();
    app_.setupReaderObject();
  }
  void TearDown() override {
    pf::Stage::instance().reset();
    pf::SceneLoader::clearReaders();
    PlatformFixture::TearDown();
  }
  void show(pf::Node* node) {
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(node);
    pf::Stage::instance().run(scene);
    pf::Stage::instance().steps(2);
  }
  BatchNode* badge(const std::string& body) {
    std::string dir = home() + "/res/nodes";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Badge.csb") << R"({"root":{"class":"Node","customClass":"BatchNode","children":[
        {"class":"Node","name":"body","customProperty":")" + body + R"("}]}})";
    pf::Files::instance().addSearchPath(home() + "/res");
    return dynamic_cast<BatchNode*>(pf::SceneLoader::load("nodes/Badge.csb"));
  }
  GameApplication app_;
};

}  // namespace

TEST_F(SharedNodesTest, ABadgeStandsStillUntilPlayAndPlayDoesNotRestartIt) {
  BatchNode* b = badge("BatchBounce");
  ASSERT_NE(b, nullptr);
  b->play();   // before entering: no timeline yet, nothing happens
  EXPECT_EQ(b->getTimeline(), nullptr);
  show(b);
  pf::Timeline* tl = b->getTimeline();
  ASSERT_NE(tl, nullptr);
  EXPECT_FALSE(tl->isPlaying());
  b->play();
  pf::Stage::instance().steps(10);
  EXPECT_TRUE(tl->isPlaying());
  int frame = tl->currentFrame();
  b->play();
  EXPECT_EQ(tl->currentFrame(), frame);
  b->stop();
  pf::Stage::instance().steps(5);
  EXPECT_FALSE(tl->isPlaying());
  EXPECT_EQ(tl->currentFrame(), frame);
}

TEST_F(SharedNodesTest, ABadgeBodyNamingAPathOutsideItsFolderLoadsNothing) {
  BatchNode* b = badge("../scenes/TitleScene");
  ASSERT_NE(b, nullptr);
  show(b);
  EXPECT_EQ(b->getTimeline(), nullptr);
  EXPECT_TRUE(pf::Trace::instance().has("warn.badge_animation"));
  b->play();
  b->stop();
}

TEST_F(SharedNodesTest, CurrencyNodesComeFromTheirFilesAndLoopOnScreen) {
  pf::Ref<DiamondNode> d = DiamondNode::createFromCsb();
  ASSERT_TRUE(d);
  show(d.get());
  ASSERT_NE(d->getTimeline(), nullptr);
  EXPECT_TRUE(d->getTimeline()->isPlaying());
  pf::Stage::instance().steps(60);
  EXPECT_TRUE(d->getTimeline()->isPlaying());   // loops past its 40 frames
  // Without the reader, the file's root is no DiamondNode.
  pf::SceneLoader::clearReaders();
  pf::SceneLoader::clearCache();
  EXPECT_EQ(DiamondNode::createFromCsb(), nullptr);
}
