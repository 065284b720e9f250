/*
 * Checks sound and device actions by the trace records they leave and by the state that can be
 * read back afterwards. It also covers where the device takes its version and language from, and
 * what is recorded when a sound is played from the wrong thread.
 */
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "app/Application.h"

namespace {

class AudioDeviceTest : public ServicesTest {};

TEST_F(AudioDeviceTest, AMissingSoundStaysSilentButIsRecorded) {
    // The effects are named without a folder, so click.mp3 is found only through this search path.
    pf::Files::instance().addSearchPath("sound_effect");
    auto& audio = pf::Audio::instance();
    audio.playEffect("click.mp3");
    // After the name come loop, pitch, pan and gain. The call before it shows their defaults in
    // the trace: 0, 1, 0 and 1.
    audio.playEffect("nowhere.mp3", true, 2.f, -1.f, 0.5f);
    ASSERT_EQ(audio.playedEffects().size(), 2u);
    EXPECT_TRUE(audio.playedEffects()[0].found);
    EXPECT_FALSE(audio.playedEffects()[1].found);
    EXPECT_EQ(traced("sound.effect"),
              (std::vector<std::string>{"sound.effect click.mp3 loop=0 pitch=1 pan=0 gain=1",
                                        "sound.effect nowhere.mp3 loop=1 pitch=2 pan=-1 gain=0.5 missing"}));
    audio.playMusic("nowhere.mp3", true);
    EXPECT_EQ(audio.music(), "nowhere.mp3");
    audio.preloadEffect("click.mp3");
    audio.unloadEffect("click.mp3");
    EXPECT_TRUE(audio.loadedEffects().empty());
}

TEST_F(AudioDeviceTest, DeviceActionsAreRecordedAndItsFactsSettable) {
    auto& device = pf::Device::instance();
    device.keepScreenOn(true);
    device.openUrl("https://x.example/");
    EXPECT_TRUE(device.screenKeptOn());
    EXPECT_EQ(traced("device."),
              (std::vector<std::string>{"device.keep_screen_on 1", "device.open_url https://x.example/"}));
    EXPECT_EQ(device.language(), "ja");
    device.setVersionName("2.3.0");
    EXPECT_EQ(device.versionName(), "2.3.0");

    // With an application running, its version and language are the device's.
    struct App : pf::Application {
        bool onLaunch() override { return true; }
    };
    {
        // The object's lifetime switches the source: while it exists, the version is read from it
        // and setLanguage() writes through to it. Once the block ends, the device's own 2.3.0
        // shows again.
        App app;
        app.setVersion("3.0.1");
        EXPECT_EQ(device.versionName(), "3.0.1");
        device.setLanguage("en");
        EXPECT_EQ(app.language(), "en");
    }
    EXPECT_EQ(device.versionName(), "2.3.0");
}

}  // namespace

namespace {

class AudioDeviceThreadTest : public ServicesTest {};

TEST_F(AudioDeviceThreadTest, PlayingFromAnotherThreadIsAViolation) {
    pf::testing::AndroidApp::runOnJavaThread([] { pf::Audio::instance().playEffect("click.mp3"); });
    // Checked straight after the call, so the test relies on runOnJavaThread() returning only when
    // the lambda has finished.
    EXPECT_TRUE(pf::Trace::instance().has("thread.violation", "Audio::playEffect"));
}

}  // namespace
