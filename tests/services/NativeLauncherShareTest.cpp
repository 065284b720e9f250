#include <gtest/gtest.h>

#include "SDK/NativeLauncher.h"
#include "SDK/Share.h"
#include "ServicesTest.h"
#include "base/Log.h"

TEST(UrlEncode, KeepsUnreservedAsciiAndEscapesEveryOtherByteInLowerCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"a b", "a%20b"}, {"A-Z_a.z~0", "A-Z_a.z~0"},           {"#", "%23"},
        {"\n", "%0a"},    {"生命", "%e7%94%9f%e5%91%bd"},       {"a/b?c=d&e", "a%2fb%3fc%3dd%26e"},
        {"", ""},         {std::string("\0\xff", 2), "%00%ff"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(url_encode(in), out) << in;
}

class ShareTest : public ServicesTest {};

TEST_F(ShareTest, SharesReachJavaOrTheLineSchemeAndThenCallDone) {
    int done = 0;
    auto count = [&] { ++done; };
    Share::twitter("text", "share_0.png", "https://x.example/", count);
    Share::facebook("text", "", "", count);  // nothing, not even done
    Share::facebook("text", "", "https://x.example/", count);
    Share::lineSendMessage("hi there", count);
    Share::lineSendImage("/data/my pics/a&b.png", count);
    EXPECT_EQ(done, 4);
    auto calls = android().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name(), "Share.twitter");
    EXPECT_EQ(calls[0].args[1].s, "share_0.png");
    EXPECT_EQ(calls[1].name(), "Share.facebook");
    EXPECT_EQ(calls[1].args[0].s, "");
    EXPECT_EQ(calls[1].args[1].s, "https://x.example/");
    EXPECT_EQ(
        pf::Device::instance().openedUrls(),
        (std::vector<std::string>{"line://msg/text/hi%20there", "line://msg/image/%2fdata%2fmy%20pics%2fa%26b.png"}));

    pf::jni::unregisterClass("Share");
    Share::twitter("t", "", "", count);  // no Java class: done still runs
    EXPECT_EQ(done, 5);
}

TEST_F(ShareTest, BrowserOpensOnlyHttpsOnAllowedHostsAndTheStoreScheme) {
    ServiceSettings::setBrowserAllowedHosts({"play.google.com", "ardelane.example"});
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"HTTPS://Play.Google.com/store", true},
        {"https://www.ardelane.example/terms", true},
        {"https://play.google.com:443/x", true},
        {"market://details?id=x", true},
        {"http://play.google.com/store", false},
        {"https://evil.example/", false},
        {"https://play.google.com.evil.example/", false},
        {"https://notardelane.example/", false},
        {"https://play.google.com@evil.example/", false},
        {"https://play.google.com:x@evil.example/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan#Intent;scheme=zxing;end", false},
        {"https://play.google.com/ x", false},
        {"https:///nohost", false},
        {"", false},
    };
    pf::LogCapture log;
    int opened = 0;
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(NativeLauncher::isBrowserUrlAllowed(url), ok) << url;
        NativeLauncher::launchBrowser(url);
        if (ok) ++opened;
    }
    NativeLauncher::launchBrowser(nullptr);
    // The table allows 5 of its 17 addresses. The null call and the plain isBrowserUrlAllowed
    // queries must add nothing to that.
    EXPECT_EQ(static_cast<int>(traced("browser.open").size()), opened);
    EXPECT_TRUE(log.contains("browser refused: https://evil.example/"));
}

TEST_F(ShareTest, LauncherPassesItsValuesInOrder) {
    NativeLauncher::sendAdBrixPurchase("o-1", "p3", "T", 0.0, 120.0, 1, "オーブ");
    NativeLauncher::addPushData(1, 86400, "ミラクナ❓");
    const std::string uuid = NativeLauncher::createUUID();
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[14], '4');
    NativeLauncher::playLightVibration();
    NativeLauncher::removeAllUserDefault();
    NativeLauncher::registPushNotification();
    EXPECT_EQ(traced("attribution."),
              (std::vector<std::string>{"attribution.purchase \"o-1\" \"p3\" \"T\" 0 120 1 \"オーブ\""}));
    EXPECT_EQ(traced("notify."), (std::vector<std::string>{"notify.schedule id=1 delay=86400 text=ミラクナ❓"}));
    EXPECT_EQ(android().calls().size(), 3u);
}
