/*
 * Drives the ad manager and its ad objects against a scripted Android side, checking both the
 * calls that go out to Java and the reports that come back. Outgoing calls are recorded at once
 * and read through android(). Reports from Java are held until step() runs the next step, so
 * callbacks are checked only after it. The manager is a singleton that outlives a test, so the
 * fixture empties it first and each test that needs an ad object calls init() itself.
 */
#include <gtest/gtest.h>

#include "SDK/Admob.h"
#include "SDK/AdsManager.h"
#include "SDK/HouseAd.h"
#include "ServicesTest.h"
#include "base/Log.h"

namespace {

class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        manager()->clear();
    }
    static SDK::AdsManager* manager() { return Singleton<SDK::AdsManager>::getInstance(); }
    // Null until init() has filled the manager, so a test must call init() before it goes through
    // this pointer.
    static SDK::Ads* admob() { return manager()->getAds(SDK::kAdTypeAdmob); }
};

TEST_F(AdsTest, LaunchSetUpMakesExactlyTheJavaSequence) {
    // Opened before init() so that the search for the access key at the end covers the log of the
    // whole set-up.
    pf::LogCapture log;
    EXPECT_EQ(admob(), nullptr);
    manager()->init();
    admob()->showBanner();  // as the launch does right after init

    // Order matters, as the lists are compared index by index. The first eight calls come from
    // init(), the ninth from showBanner(). The signature pins the argument types too: only the
    // house ad takes two strings, its endpoint and its key.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AdMob.initBanner", "(Ljava/lang/String;)V"},
        {"AdMob.initInterstitial", "(Ljava/lang/String;)V"},
        {"AdMob.initRectangle", "(Ljava/lang/String;)V"},
        {"AdMob.initMovieReward", "(Ljava/lang/String;)V"},
        {"AdMob.setBannerBottom", "()V"},
        {"AdMob.hideBanner", "()V"},
        {"AdMob.hideRectangle", "()V"},
        {"HouseAd.initInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"AdMob.showBanner", "()V"},
    };
    auto calls = android().calls();
    // Stops the test on a count mismatch, since the loop and the fixed indexes 0 and 7 below would
    // otherwise read past the end of a list.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].name(), expected[i].first) << i;
        EXPECT_EQ(calls[i].sig, expected[i].second) << i;
    }
    EXPECT_EQ(calls[0].args[0].s, ServiceSettings::bannerUnitId());
    EXPECT_EQ(calls[7].args[0].s, ServiceSettings::houseAdEndpoint());
    EXPECT_TRUE(android().bannerShown());
    EXPECT_EQ(android().bannerPosition(), 2);
    EXPECT_FALSE(android().rectangleShown());

    // The access key reaches the Java side and no record at all.
    const std::string key = ServiceSettings::houseAdAccessKey();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(android().houseAdKey(), key);
    // The recorded argument must differ from the key while houseAdKey() holds the real value, so
    // printing the call list does not show the key.
    EXPECT_NE(calls[7].args[1].s, key);
    for (const auto& r : pf::Trace::instance().records()) EXPECT_EQ(r.text.find(key), std::string::npos) << r.text;
    EXPECT_FALSE(log.contains(key));

    // The house-ad object only knows its interstitial.
    SDK::Ads* house = manager()->getAds(SDK::kAdTypeHouseAd);
    ASSERT_NE(house, nullptr);
    // Drops the nine set-up calls, so the list compared below holds just what the house object
    // does. Banner, rectangle and movie leave no entry in it.
    android().clearCalls();
    house->showBanner();
    house->showRectangle();
    house->showMovieReward();
    EXPECT_FALSE(house->isMovieAvailable());
    house->showInterstitial();
    house->cancelInterstitial();
    EXPECT_EQ(android().callNames(),
              (std::vector<std::string>{"HouseAd.showInterstitial", "HouseAd.cancelInterstitial"}));
    EXPECT_TRUE(house->isBannerShown());  // the base state, not the network's
}

TEST_F(AdsTest, HouseAdKeyMissingFromTheArgumentsCountsAsEmpty) {
    SDK::HouseAd house;
    house.initInterstitial("https://h.example/api/index/", nullptr);
    EXPECT_EQ(android().houseAdKey(), "");
    // Set before init(), which hands the current setting to Java; the key then replaces the empty
    // one left by the direct call above.
    ServiceSettings::setHouseAdAccessKey("0123456789abcdefghijABCDEFGHIJ01");
    manager()->init();
    EXPECT_EQ(android().houseAdKey(), "0123456789abcdefghijABCDEFGHIJ01");
}

TEST_F(AdsTest, MovieAvailabilityFollowsTheJavaSideAndIsFalseWithoutIt) {
    manager()->init();
    EXPECT_TRUE(admob()->isMovieAvailable());
    android().setMovieAvailable(false);
    EXPECT_FALSE(admob()->isMovieAvailable());
    pf::jni::unregisterClass("AdMob");
    // The scripted answer is back to true, so the false below can only come from the missing
    // class.
    android().setMovieAvailable(true);
    EXPECT_FALSE(admob()->isMovieAvailable());
}

TEST_F(AdsTest, RewardedVideoCallbacksRunOnceInTheNextStepWithTheirOwnVideosReward) {
    manager()->init();
    struct Round {
        pf::testing::VideoOutcome outcome;
        bool paid;
    };
    // A video closed early after a rewarded one must not pay again.
    const Round rounds[] = {{pf::testing::VideoOutcome::Watched, true},
                            {pf::testing::VideoOutcome::ClosedEarly, false},
                            {pf::testing::VideoOutcome::Watched, true}};
    for (const Round& r : rounds) {
        std::vector<bool> closed;
        int showed = 0;
        // Both callbacks are set anew in each round, because a close uses up the closed callback.
        // They capture this round's locals by reference, so the step that runs them has to come
        // before the round ends.
        admob()->setMovieShowdedCallback([&] { ++showed; });
        admob()->setMovieClosedCallback([&](bool rewarded) { closed.push_back(rewarded); });
        android().scriptVideo(r.outcome);
        admob()->showMovieReward();
        android().finishVideo();
        EXPECT_TRUE(closed.empty());  // nothing runs on the Java thread itself
        step();
        EXPECT_EQ(showed, 1);
        EXPECT_EQ(closed, std::vector<bool>{r.paid});
        // The reward flag is down again once the callback has run, so the second round starts
        // without the first one's reward.
        EXPECT_FALSE(admob()->getIsReward());
    }
}

TEST_F(AdsTest, ASecondCloseReportFindsTheCallbackGone) {
    manager()->init();
    int calls = 0;
    admob()->setMovieClosedCallback([&](bool) { ++calls; });
    SDK::nativeSetRewarded(true);
    SDK::nativeOnMovieRewardClosed();
    // Both closes are reported before any step runs. The first one takes the callback with it, and
    // step(2) leaves room for a late second call, which would make the count 2.
    SDK::nativeOnMovieRewardClosed();
    step(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsTest, TheVideoShowsAndClosesInVirtualTimeWhenPumped) {
    manager()->init();
    bool rewarded = false;
    int closes = 0;
    admob()->setMovieClosedCallback([&](bool r) {
        rewarded = r;
        ++closes;
    });
    admob()->showMovieReward();
    // 960 passes are 16 seconds at 60 steps a second. pump() comes before step() so that a report
    // it raises can be delivered in the same pass. The passes after the close also show that it is
    // reported once.
    for (int i = 0; i < 60 * 16; ++i) {
        android().pump();
        step();
    }
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(traced("ad.video"),
              (std::vector<std::string>{"ad.video show", "ad.video showed", "ad.video closed rewarded"}));
}

}  // namespace
