// The natives the Java side calls on its own thread, and the store plug-in
// delivering on its thread: what they hand to the main thread runs there, in
// the next step, exactly once. Also built under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "PurchaseFixture.h"
#include "SDK/Admob.h"
#include "SDK/AdsManager.h"
#include "SDK/PushData.h"
#include "SDK/PushManager.h"
#include "ServicesTest.h"

namespace {

class ServicesThreadedTest : public ServicesTest {};

TEST_F(ServicesThreadedTest, VideoCloseFromAnotherThreadRunsItsCallbackOnceAfterTheQueueDrains) {
    auto* manager = Singleton<SDK::AdsManager>::getInstance();
    manager->clear();
    manager->init();
    SDK::Ads* ads = manager->getAds(SDK::kAdTypeAdmob);
    int closes = 0;
    bool paid = false;
    std::thread::id where;
    ads->setMovieClosedCallback([&](bool rewarded) {
        ++closes;
        paid = rewarded;
        where = std::this_thread::get_id();
    });
    ads->showMovieReward();
    std::thread java([] {
        pf::jni::callNative("AdMob", "setRewarded", "(Z)V", {pf::jni::JavaValue::ofBool(true)});
        pf::jni::callNative("AdMob", "OnMovieRewardClosed", "()V");
        pf::jni::callNative("AdMob", "OnMovieRewardClosed", "()V");
    });
    java.join();
    EXPECT_EQ(closes, 0);
    step();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(paid);
    EXPECT_EQ(where, std::this_thread::get_id());
    step(2);
    EXPECT_EQ(closes, 1);
    manager->clear();
}

TEST_F(ServicesThreadedTest, ScheduleBuiltOnTheMainThreadIsHandedOverOnTheJavaThread) {
    auto* user = setUpPlayer(16);
    auto* push = Singleton<PushManager>::getInstance();
    const std::vector<PushData> expected = push->getPushDatas();
    ASSERT_GE(expected.size(), 6u);
    push->prepareSchedule();  // the background hook, on the main thread

    // The Java thread asks while the main thread goes on changing the player
    // state: the hand-over reads only the snapshot, so nothing is shared.
    std::atomic<bool> done{false};
    std::thread java([&] {
        pf::jni::callNative("GameActivity", "doSetPushData", "()V");
        done = true;
    });
    for (int i = 0; i < 3 || !done; ++i) user->addCoin(1, true);
    java.join();

    const auto n = android().notifications();
    ASSERT_EQ(n.size(), expected.size());
    for (size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i].id, static_cast<int>(i + 1));
        EXPECT_EQ(n[i].delay, expected[i].delay);
        EXPECT_EQ(n[i].text, expected[i].text);
    }
    EXPECT_TRUE(pf::Trace::instance().channel("thread.violation").empty());
    forgetPlayer();
}

TEST_F(ServicesThreadedTest, LifecycleAsksForTheScheduleOnTheJavaThreadAndCancelsOnReturn) {
    setUpPlayer(16);
    Singleton<PushManager>::getInstance()->prepareSchedule();
    android().enterBackground();
    const auto n = android().notifications();
    ASSERT_GE(n.size(), 6u);
    EXPECT_EQ(n.back().text, "もう知らないんだから！");
    pf::Clock::instance().advanceWall(86400);
    android().pump();
    EXPECT_TRUE(pf::Trace::instance().has("notify.fire", "ミラクナ❓"));
    android().enterForeground();
    EXPECT_TRUE(android().notifications().empty());
    forgetPlayer();
}

using purchase_test::PurchaseTest;

TEST_F(PurchaseTest, APurchaseDeliveredOnThePluginsThreadIsGrantedOnTheMainThread) {
    const int crystals = user->getHasCrystal();
    std::thread::id completedOn;
    pf::CustomEvents::instance().on(
        PurchaseEventConst::Complated, [&] { completedOn = std::this_thread::get_id(); }, this);
    script.deliverOnPluginThread(true);
    store.purchase("p3");
    // The plug-in calls the listener on its own thread while the main thread
    // keeps stepping; the grant waits for a step.
    for (int i = 0; i < 200 && completedOn == std::thread::id(); ++i) {
        step();
        if (i == 2) store.joinPluginThreads();
    }
    store.joinPluginThreads();
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(user->getHasCrystal(), crystals + 100);
    EXPECT_EQ(store.consumedOrders().size(), 1u);
    EXPECT_TRUE(pf::Trace::instance().channel("thread.violation").empty());
}

}  // namespace
