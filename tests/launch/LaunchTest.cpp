// Launch, background and foreground of the application object, against the recording
// Android side, store plug-in and stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/Const.h"
#include "Core/GameApplication.h"
#include "Framework/BatchNode.h"
#include "Framework/CoinNode.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataKey.h"
#include "Manager/UserDataKey.h"
#include "Manager/UserDataManager.h"
#include "SDK/AdsManager.h"
#include "SDK/PurchaseEventHandler.h"
#include "Story/TitleScene.h"
#include "app/Stage.h"
#include "app/View.h"
#include "base/Trace.h"
#include "billing/Store.h"
#include "events/Events.h"
#include "files/Files.h"
#include "scene/Scene.h"
#include "scenefile/SceneLoader.h"
#include "store/KeyValueStore.h"
#include "support/PlatformFixture.h"
#include "testing/AndroidApp.h"
#include "testing/Hooks.h"
#include "time/Clock.h"

namespace {

// The stage, loader, store, ads and trace are shared by the whole process, so each test starts and
// ends by resetting them. The application object is made only on the first call of app(), which
// lets a test prepare a view before it exists. What launch did is then read from the stage and,
// through at(), from the order of the trace records.
class LaunchTest : public testsupport::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        pf::testing::resetStage();
        pf::Stage::instance().setView(nullptr);
        pf::SceneLoader::clearReaders();
        pf::SceneLoader::clearCache();
        pf::billing::Store::instance().reset();
        SDK::AdsManager::getInstance()->clear();
        pf::testing::AndroidApp::instance().install();
        // Cleared last, so records made by the resets above can't be mistaken for steps of the
        // launch.
        pf::Trace::instance().clear();
    }
    void TearDown() override {
        pf::testing::resetStage();
        pf::Stage::instance().setView(nullptr);
        pf::billing::Store::instance().reset();
        // The application goes only after the stage and the store are reset, so it outlives the
        // scenes it started and the store it set up.
        app_.reset();
        SDK::AdsManager::getInstance()->clear();
        pf::SceneLoader::clearReaders();
        // Launch adds its resource folders to the shared list. Left there, they would change which
        // file a later test finds.
        pf::Files::instance().clearSearchPaths();
        PlatformFixture::TearDown();
    }
    GameApplication& app() {
        if (!app_) app_ = std::make_unique<GameApplication>();
        return *app_;
    }
    std::unique_ptr<GameApplication> app_;

    // Index of the first trace record whose channel and text contain the parts, or -1.
    static long at(const std::string& channel, const std::string& text) {
        const auto& r = pf::Trace::instance().records();
        // The channel has to begin with the given part, while the text may hold its part anywhere.
        // An empty text matches every record of the channel. Only the first match counts, so a
        // call made twice is placed by its first record.
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].channel.rfind(channel, 0) == 0 && r[i].text.find(text) != std::string::npos)
                return static_cast<long>(i);
        return -1;
    }
};

}  // namespace

TEST_F(LaunchTest, LaunchSetsUpScreenPathsAndServicesInOrderAndRunsTheTitle) {
    // The local variable hides the method of the same name even in its own initializer, so the
    // call needs this->.
    GameApplication& app = this->app();
    EXPECT_EQ(GameApplication::sharedDelegate(), &app);
    // Set before onLaunch(), which creates the view.
    app.contextAttributes();
    const pf::ContextAttributes& attrs = pf::View::contextAttributes();
    EXPECT_EQ((std::vector<int>{attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));

    ASSERT_TRUE(app.onLaunch());
    pf::Stage& stage = pf::Stage::instance();
    ASSERT_NE(stage.view(), nullptr);
    EXPECT_EQ(stage.view()->name(), "Ardelane");
    // The interval is the float nearest to 1/60, widened to double. A 1/60 computed as double
    // would differ in the last digits and fail this exact comparison.
    EXPECT_EQ(stage.frameInterval(), static_cast<double>(0.016666668f));
    EXPECT_TRUE(stage.is2D());
    EXPECT_FALSE(stage.depthTest());
    EXPECT_EQ(stage.view()->designSize(), pf::Size(640, 1136));
    EXPECT_EQ(stage.view()->fit(), pf::Fit::ShowAll);

    std::vector<std::string> paths = pf::Files::instance().searchPaths();
    const std::vector<std::string> expected = {"data",         "tesmo_studio", "sound_bgm",       "sound_effect",
                                               "images/share", "images/rare",  "images/mid_boss", "images/god",
                                               "images/enemy", "images/boss",  "images/effect"};
    ASSERT_GE(paths.size(), expected.size());
    // Only the end of the list is compared, since other paths may stand before it. Each entry is
    // searched for the folder name because a path may carry a prefix. The order matters, as the
    // earlier folder wins when a name exists twice.
    std::vector<std::string> tail(paths.end() - static_cast<long>(expected.size()), paths.end());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(tail[i].find(expected[i]), std::string::npos) << i << " " << tail[i];

    // initialize(): analytics, then the store (listener set, init, refresh), then the ads.
    long analytics = at("jni.call", "GoogleAnalytics.setup");
    long init = at("billing.init", "");
    long refresh = at("billing.refresh", "");
    long banner = at("jni.call", "AdMob.initBanner");
    long show = at("jni.call", "AdMob.showBanner");
    // at() gives -1 for a missing record, and -1 would pass as "before init". The later steps need
    // no such check: each must lie after the one before it, which -1 can't.
    ASSERT_GE(analytics, 0);
    ASSERT_GE(init, 0);
    EXPECT_LT(analytics, init);
    EXPECT_LT(init, refresh);
    EXPECT_LT(refresh, banner);
    EXPECT_LT(banner, show);
    EXPECT_NE(app.getPurchaseEventHandler(), nullptr);
    EXPECT_TRUE(pf::testing::AndroidApp::instance().bannerShown());
    EXPECT_FALSE(pf::testing::AndroidApp::instance().rectangleShown());
    for (const char* name : {"CoinNodeReader", "CrystalNodeReader", "DiamondNodeReader", "BatchNodeReader"})
        EXPECT_TRUE(pf::SceneLoader::hasReader(name)) << name;

    // The scene handed over by the launch becomes the running one with the next frame.
    stage.step();
    ASSERT_NE(stage.runningScene(), nullptr);
    ASSERT_EQ(stage.runningScene()->childCount(), 1u);
    EXPECT_NE(dynamic_cast<TitleScene*>(stage.runningScene()->children().front()), nullptr);
}

TEST_F(LaunchTest, AViewThatExistsIsKeptAndShowsTheWholeDesignArea) {
    pf::View* device = pf::View::create("device");
    device->setFrameSize(pf::Size(1080, 2400));
    pf::Stage::instance().setView(device);
    GameApplication& app = this->app();
    app.onLaunch();
    // The same pointer shows that launch set up the view it found instead of making another.
    ASSERT_EQ(pf::Stage::instance().view(), device);
    EXPECT_EQ(device->designSize(), pf::Size(640, 1136));
    EXPECT_EQ(device->visibleSize(), pf::Size(640, 1136));
    // The smaller of the two ratios wins: 1080 / 640 = 1.6875 against 2400 / 1136 ≈ 2.11. The full
    // width is used, and the whole 640 × 1136 area stays visible.
    EXPECT_FLOAT_EQ(device->scaleX(), 1080.f / 640.f);
}

TEST_F(LaunchTest, BackgroundAtTheTitleSavesTheLastPlayTimeAndForegroundReloadsNothing) {
    GameApplication& app = this->app();
    app.onLaunch();
    pf::Stage::instance().step();
    auto& kv = pf::KeyValueStore::instance();
    kv.setInt(UserDataKey::HasCoin, 55);
    app.onBackground();
    EXPECT_FALSE(pf::Stage::instance().isLoopRunning());
    EXPECT_EQ(kv.getDouble(PlaySceneDataKey::lastPlayTime, 0.0),
              static_cast<double>(pf::Clock::instance().wallSeconds()));
    kv.reopen();  // flushed: survives a restart
    EXPECT_GT(kv.getDouble(PlaySceneDataKey::lastPlayTime, 0.0), 0.0);

    int heard = 0;
    pf::Stage::instance().events().on(ConstNotification::WILL_ENTER_FOREGROUND, [&] { ++heard; });
    app.onForeground();
    EXPECT_TRUE(pf::Stage::instance().isLoopRunning());
    EXPECT_EQ(heard, 1);
    // At the title the player data hasn't been set up yet. Coming back must not load it either,
    // although the event is still sent.
    EXPECT_FALSE(UserDataManager::getInstance()->isSetup());
}

// The app may be killed in the background without a word: going there puts every commit
// of the frame steps before, and what the way out saves, on the disk and into the main file.
TEST_F(LaunchTest, BackgroundPutsEverySaveOnTheDisk) {
    pf::testing::countStoreFileSyncs(true);
    GameApplication& app = this->app();
    app.onLaunch();
    auto& kv = pf::KeyValueStore::instance();
    // Each round saves a value and steps one frame, which commits it. Two rounds leave more than
    // one commit waiting for the disk.
    for (int coins : {55, 56}) {
        kv.setInt(UserDataKey::HasCoin, coins);
        pf::Stage::instance().step();
    }
    ASSERT_FALSE(kv.hasUnsaved());
    pf::testing::resetStoreFileSyncs();
    // The reset clears the counts, but commits not yet synced stay marked as such. Without this
    // check the test could pass with nothing left for the background to write.
    ASSERT_TRUE(pf::testing::storeFileSyncs().journalUnsynced) << "the frame steps' commits waited for the disk";
    app.onBackground();
    const pf::testing::StoreFileSyncs s = pf::testing::storeFileSyncs();
    // At least one sync is asked for, not an exact number. What counts is that nothing is left
    // unsynced in the journal or the main file.
    EXPECT_GE(s.journalSyncs, 1);
    EXPECT_FALSE(s.journalUnsynced);
    EXPECT_GE(s.mainSyncs, 1);
    EXPECT_FALSE(s.mainUnsynced);
    EXPECT_FALSE(kv.hasUnsaved());
    pf::testing::countStoreFileSyncs(false);
}

TEST_F(LaunchTest, ForegroundReloadsSetUpPlayerDataBeforeTheEvent) {
    GameApplication& app = this->app();
    app.onLaunch();
    GodDataManager::getInstance()->setup();
    UserDataManager::getInstance()->setup();
    ASSERT_TRUE(UserDataManager::getInstance()->isSetup());
    app.onBackground();
    // Written straight into the store, past the manager, which still holds what it loaded. Only a
    // reload can bring 77 into it.
    pf::KeyValueStore::instance().setInt(UserDataKey::HasCoin, 77);
    // -1 would mean the handler never ran. It reads the coins at the moment of the event, so 77
    // proves that the reload came first.
    int seen = -1;
    pf::Stage::instance().events().on(ConstNotification::WILL_ENTER_FOREGROUND,
                                      [&] { seen = UserDataManager::getInstance()->getHasCoin(); });
    app.onForeground();
    EXPECT_EQ(seen, 77);
}

TEST_F(LaunchTest, TheSharedNodeClassesLoadInAnyFileWithoutTheirScreenRegisteringThem) {
    GameApplication& app = this->app();
    // Only the readers are registered. There is no launch and no screen that could have done it
    // instead.
    app.setupReaderObject();
    pf::Ref<CoinNode> coin = CoinNode::createFromCsb();
    ASSERT_TRUE(coin);
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(coin.get());
    pf::Stage::instance().run(scene);
    pf::Stage::instance().steps(3);
    pf::Timeline* tl = coin->getTimeline();
    ASSERT_NE(tl, nullptr);
    EXPECT_TRUE(tl->isPlaying());
    EXPECT_TRUE(tl->isLooping());
    // A second entry keeps the running loop.
    pf::Stage::instance().steps(10);
    int frame = tl->currentFrame();
    coin->retain();
    // Removed without cleanup, the node keeps its timeline. Removal with cleanup is the other
    // case, where a new timeline is made on the next entry.
    coin->removeFromParent(false);
    scene->addChild(coin.get());
    coin->release();
    EXPECT_EQ(coin->getTimeline(), tl);
    // No frame is stepped between leaving and entering, so the same number means the loop neither
    // restarted nor jumped.
    EXPECT_EQ(tl->currentFrame(), frame);
}

TEST_F(LaunchTest, ANameInTwoSearchFoldersResolvesToTheEarlierOne) {
    app().onLaunch();
    std::string root = testsupport::makeTempDir("ardelane-paths");
    // Each copy contains the name of its own folder, so the text read back tells which one was
    // found. They are created in another order than they are searched in.
    for (const char* folder : {"images/share", "data", "images/effect"}) {
        std::string dir = root + "/" + folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/dup.json") << folder;
    }
    // The root changes after launch, and the search folders are then looked up below the new one.
    pf::Files::instance().setResourceRoot(root);
    EXPECT_EQ(pf::Files::instance().readText("dup.json"), "data");
    // With the copy in data gone, the next folder in the search order takes over. A remembered
    // path to the removed file would fail here.
    std::filesystem::remove(root + "/data/dup.json");
    EXPECT_EQ(pf::Files::instance().readText("dup.json"), "images/share");
    testsupport::removeTree(root);
}
