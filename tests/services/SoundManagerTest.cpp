#include <gtest/gtest.h>

#include "Core/SoundFile.h"
#include "Core/SoundManager.h"
#include "Manager/SaveStore.h"
#include "ServicesTest.h"
#include "testing/Hooks.h"

namespace {

class SoundManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base setup comes first because it makes the fresh platform with its store; a reload
        // before it would keep switches that an earlier case had turned off.
        ServicesTest::SetUp();
        sound()->reload();
    }
    static SoundManager* sound() { return Singleton<SoundManager>::getInstance(); }
    static pf::Audio& audio() { return pf::Audio::instance(); }
};

TEST_F(SoundManagerTest, FreshInstallHasEverySwitchOnAndTheyPersist) {
    EXPECT_TRUE(sound()->getBgmEnable());
    EXPECT_TRUE(sound()->getSeEnable());
    EXPECT_TRUE(sound()->getVibrationEnable());
    sound()->setBgmEnable(false);
    sound()->setSeEnable(false);
    sound()->setVibrationEnable(false);
    pf::KeyValueStore::instance().reopen();  // a restart
    // Without the reload the getters could answer from the singleton's memory, and nothing would
    // show that the values reached the store.
    sound()->reload();
    EXPECT_FALSE(sound()->getBgmEnable());
    EXPECT_FALSE(sound()->getSeEnable());
    EXPECT_FALSE(sound()->getVibrationEnable());
}

// A switch set during an action that saves as one commit goes into that commit, not before it.
TEST_F(SoundManagerTest, ASwitchSetInsideOneCommitIsSavedWithIt) {
    // Later counts are compared with this one, as the setup may already have flushed.
    const int flushes = pf::testing::storeFlushCount();
    {
        // While the batch is open the setter's write is held back and the count stays at flushes;
        // commit() raises it by exactly one.
        SaveStore::Batch batch;
        sound()->setSeEnable(false);
        EXPECT_EQ(pf::testing::storeFlushCount(), flushes);
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(pf::testing::storeFlushCount(), flushes + 1);
    pf::KeyValueStore::instance().reopen();  // a restart
    sound()->reload();
    EXPECT_FALSE(sound()->getSeEnable());
}

TEST_F(SoundManagerTest, ConstructionPreloadsTheSixCommonEffectsAndNothingElse) {
    // An instance of its own, since the singleton was already constructed in SetUp and its preload
    // cannot be observed again.
    struct Fresh : SoundManager {};
    audio().reset();
    pf::Trace::instance().clear();
    auto* fresh = new Fresh();
    EXPECT_EQ(audio().loadedEffects(),
              (std::set<std::string>{"click.mp3", "levelup.mp3", "coin.mp3", "modal.mp3", "alert.mp3", "god.mp3"}));
    // The set above would hide a file loaded twice; six records for six names rule that out, and
    // any music load too.
    EXPECT_EQ(traced("sound.").size(), 6u);
    EXPECT_EQ(fresh->getCurrentBgm(), "");
    fresh->release();
}

TEST_F(SoundManagerTest, MusicPlaysOnceAndFollowsItsSwitch) {
    sound()->playBgm(SoundFile::BGM_EDEN);
    // Asking for the music that already plays is ignored, so the start count stays at 1.
    sound()->playBgm(SoundFile::BGM_EDEN);
    EXPECT_EQ(audio().musicStarts(), 1);
    EXPECT_EQ(audio().music(), "eden.mp3");
    EXPECT_TRUE(audio().musicLooping());

    // Off and on again without a screen change restarts the same music.
    sound()->setBgmEnable(false);
    EXPECT_EQ(audio().music(), "");
    // Switching off stops the sound but keeps the name, which is what the next switch-on starts,
    // as start number 2.
    EXPECT_EQ(sound()->getCurrentBgm(), "eden.mp3");
    sound()->setBgmEnable(true);
    EXPECT_EQ(audio().music(), "eden.mp3");
    EXPECT_EQ(audio().musicStarts(), 2);

    // With music off a screen's playBgm forgets the music: switching on plays nothing.
    sound()->setBgmEnable(false);
    sound()->playBgm(SoundFile::BGM_PLAY);
    EXPECT_EQ(sound()->getCurrentBgm(), "");
    sound()->setBgmEnable(true);
    EXPECT_EQ(audio().music(), "");
    EXPECT_EQ(audio().musicStarts(), 2);
    sound()->playBgm(SoundFile::BGM_PLAY);
    EXPECT_EQ(audio().music(), "play.mp3");
}

TEST_F(SoundManagerTest, PreloadingOtherMusicSilencesItAndTheNextPlayStartsAgain) {
    sound()->playBgm(SoundFile::BGM_EDEN);
    sound()->preloadBgm(SoundFile::BGM_EDEN);  // the current one: nothing
    EXPECT_EQ(audio().music(), "eden.mp3");
    // Preloading another file stops the current music and must also forget it. Otherwise the
    // play-once rule would take the next playBgm for a repeat and leave silence.
    sound()->preloadBgm(SoundFile::BGM_BOSS);
    EXPECT_EQ(audio().music(), "");
    sound()->playBgm(SoundFile::BGM_EDEN);
    EXPECT_EQ(audio().music(), "eden.mp3");
    EXPECT_EQ(audio().musicStarts(), 2);
}

TEST_F(SoundManagerTest, EffectsPlayOnceWithPlainParametersOnlyWhenOn) {
    sound()->playSoundEffect(SoundFile::CLICK);
    ASSERT_EQ(audio().playedEffects().size(), 1u);
    const pf::EffectPlay& p = audio().playedEffects()[0];
    EXPECT_EQ(p.file, "click.mp3");
    EXPECT_FALSE(p.loop);
    EXPECT_FLOAT_EQ(p.pitch, 1.f);
    EXPECT_FLOAT_EQ(p.pan, 0.f);
    EXPECT_FLOAT_EQ(p.gain, 1.f);

    sound()->setSeEnable(false);
    // Cleared so that the trace holds just what happens while effects are off.
    pf::Trace::instance().clear();
    sound()->playSoundEffect(SoundFile::COIN);
    EXPECT_EQ(audio().playedEffects().size(), 1u);
    EXPECT_TRUE(traced("sound.").empty());  // not even a load
}

}  // namespace

TEST(SoundFiles, EverySoundIsShippedWhereTheSearchPathsFindIt) {
    testsupport::FreshPlatform platform;
    pf::Files::instance().addSearchPath("sound_bgm");
    pf::Files::instance().addSearchPath("sound_effect");
    const char* files[] = {
        SoundFile::CLICK,     SoundFile::LEVELUP,     SoundFile::COIN,          SoundFile::MODAL,
        SoundFile::ALERT,     SoundFile::CONNECT,     SoundFile::ATTACK_0,      SoundFile::ATTACK_1,
        SoundFile::ATTACK_2,  SoundFile::ATTACK_3,    SoundFile::ATTACK_4,      SoundFile::VIVANE_VANISH,
        SoundFile::SKILL,     SoundFile::BOSS_BATTLE, SoundFile::BOSS_CRUSHING, SoundFile::DECK_DRAG,
        SoundFile::APPLE,     SoundFile::GOD,         SoundFile::CHARA_LEVELUP, SoundFile::ROULETTE,
        SoundFile::CHAKUSUI,  SoundFile::THUNDER,     SoundFile::LIGHT,         SoundFile::KAKIMAWASU,
        SoundFile::EGG,       SoundFile::EGG_CRASH,   SoundFile::CHARA_GET,     SoundFile::EGG_LAND,
        SoundFile::SEKIBAN,   SoundFile::BGM_EDEN,    SoundFile::BGM_PLAY,      SoundFile::BGM_BOSS,
        SoundFile::BGM_TSUMI,
    };
    // The list is kept by hand: a sound added to SoundFile must be added here and the count
    // raised, or it goes unchecked.
    EXPECT_EQ(std::size(files), 33u);
    for (const char* f : files) EXPECT_FALSE(pf::Files::instance().resolve(f).empty()) << f;
}
