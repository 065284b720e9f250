// The garden on a fresh install: the game's managers fed by the small tables of the player
// tests (storehouse 500, farm 30 apples at 3 a minute, machines built in 2 hours), the
// shipped scene files and pictures, the tutorial over, and helpers to enter the garden and
// read what it reported.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/SoundManager.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Framework/CrystalNode.h"
#include "Framework/DiamondNode.h"
#include "Framework/FooterNode.h"
#include "Framework/HeaderLayer.h"
#include "Framework/NodeText.h"
#include "Framework/SimpleConfirmModalLayer.h"
#include "Garden/EdenFieldLayer.h"
#include "Garden/EdenScene.h"
#include "Garden/EdenScrollView.h"
#include "Manager/EdenSceneDataManager.h"
#include "Manager/TutorialManager.h"
#include "SDK/AdsManager.h"
#include "base/Trace.h"
#include "framework_nodes/FrameworkNodesFixture.h"
#include "scene/Label.h"
#include "testing/AndroidApp.h"
#include "time/Clock.h"
#include "ui/Text.h"

namespace garden_test {

class GardenTest : public framework_nodes::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        for (const char* path : {"data", "sound_bgm", "sound_effect", "images/god"})
            pf::Files::instance().addSearchPath(path);
        registerNodeReaders({{"BatchNodeReader", BatchNodeReader::getInstance},
                             {"CoinNodeReader", CoinNodeReader::getInstance},
                             {"DiamondNodeReader", DiamondNodeReader::getInstance},
                             {"CrystalNodeReader", CrystalNodeReader::getInstance}});
        pf::testing::AndroidApp::instance().install();
        // The network ads offer the roulette's video.
        SDK::AdsManager::getInstance()->clear();
        SDK::AdsManager::getInstance()->init();
        EdenSceneDataManager::getInstance()->setup();
        // The shipped roulette rows: the roulette dialog needs them to open.
        pf::Files& files = pf::Files::instance();
        files.writeText(files.writablePath() + "dtr",
                        files.readText(files.resourceRoot() + "/server/vivane/roulette_table_data.json"));
        SoundManager::getInstance()->stopBgm();
        TutorialManager* guide = TutorialManager::getInstance();
        guide->setCurrentRoute(TutorialManager::RouteEnd);
        for (int extra = 0; extra < TutorialManager::ExtraCount; ++extra) guide->setDoneExtraStatus(extra);
        user()->setCoin(0, false);
        user()->setApple(0);
        pf::Trace::instance().clear();
    }

    void TearDown() override {
        pf::testing::AndroidApp::instance().clearCalls();
        SDK::AdsManager::getInstance()->clear();
        FrameworkTest::TearDown();
    }

    static UserDataManager* user() { return UserDataManager::getInstance(); }

    // A picture of that size found by the name (only its header is read).
    static void writePicture(const std::string& name, uint32_t w, uint32_t h) {
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
        png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
        const std::string root = pf::Files::instance().writablePath() + "pictures/";
        pf::Files::instance().makeDirectory(root + name.substr(0, name.rfind('/')));
        ASSERT_TRUE(pf::Files::instance().writeText(root + name, png));
        pf::Files::instance().addSearchPath(root);
    }

    // Runs a new garden scene and steps into its first entry.
    EdenScene* enter(int frames = 1) {
        pf::Scene* scene = EdenScene::createScene();
        pf::Stage::instance().run(scene);
        steps(frames);
        EXPECT_EQ(scene->childCount(), 1u);
        return scene->childCount() == 1 ? dynamic_cast<EdenScene*>(scene->children()[0]) : nullptr;
    }

    static void seconds(double s) { steps(static_cast<int>(s * 60 + 0.5)); }
    static void advanceClock(double s) { pf::Clock::instance().advanceWall(s); }
    static int64_t now() { return pf::Clock::instance().wallSeconds(); }

    // The texts of one trace channel, in order.
    static std::vector<std::string> traced(const std::string& channel) {
        std::vector<std::string> out;
        for (const auto& r : pf::Trace::instance().channel(channel)) out.push_back(r.text);
        return out;
    }
    static std::vector<std::string> views() { return traced("analytics.view"); }

    static std::string textOf(pf::Node* node) {
        if (auto* t = dynamic_cast<pf::ui::Text*>(node)) return t->string();
        return "<no text>";
    }

    // The question dialogs on the garden screen that have not been answered.
    static std::vector<SimpleConfirmModalLayer*> questions(EdenScene* eden) {
        std::vector<SimpleConfirmModalLayer*> out;
        for (pf::Node* child : eden->children())
            if (auto* q = dynamic_cast<SimpleConfirmModalLayer*>(child))
                if (!q->isClosing()) out.push_back(q);
        return out;
    }
    static std::string questionText(SimpleConfirmModalLayer* q) {
        pf::Node* container = q->getModalNode() ? q->getModalNode()->childByName("container") : nullptr;
        return container ? textOf(container->childByName("label")) : "<no panel>";
    }
    // The red error text the screen shows, or "".
    static std::string errorShown(EdenScene* eden) {
        for (pf::Node* child : eden->children())
            if (child->z() == BaseScene::kZError)
                if (auto* l = dynamic_cast<pf::Label*>(child)) return l->string();
        return "";
    }
};

}  // namespace garden_test
