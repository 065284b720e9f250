// The boss introduction, the clear overlay and the lose dialog.
#include "Battle/BossAppearModalLayer.h"
#include "Battle/ClearModalLayer.h"
#include "Battle/LoseModalLayer.h"
#include "app/Stage.h"
#include "battle/BattleFixture.h"
#include "scene/Sprite.h"
#include "scenefile/Timeline.h"

namespace battle_test {
namespace {

class OverlayTest : public BattleTest {
protected:
    // The battle screen the overlays are added to. It is entered again before each test, after the
    // base fixture has been set up.
    PlayScene* play_ = nullptr;
    void SetUp() override {
        BattleTest::SetUp();
        play_ = enter();
    }
};

TEST_F(OverlayTest, TheBossIntroductionSwallowsTapsAndClosesAfterTheName) {
    BossAppearModalLayer* intro = BossAppearModalLayer::create(ConstEnum::Tsumi(3));
    ASSERT_NE(intro, nullptr);
    pf::Ref<BossAppearModalLayer> keep(intro);  // still readable once it has removed itself
    EXPECT_EQ(dynamic_cast<pf::Sprite*>(intro->getContentNode()->childByName("body"))->imageName(),
              "images/boss/boss_full_3.png");
    EXPECT_EQ(dynamic_cast<pf::Sprite*>(intro->getContentNode()->childByName("name"))->imageName(),
              "images/boss/bossname_3.png");
    int hidden = 0;
    intro->setDidHide([&] { ++hidden; });
    play_->addChild(intro, 2);
    intro->show();
    const int sounds = effects("attack_0.mp3");
    // The name shows 45 frames into the timeline, which starts 0.4 s after show().
    for (int i = 0; i < 72; ++i) {
        tapAt(pf::Point(320, 300));
        steps(1);
    }
    EXPECT_EQ(effects("attack_0.mp3"), sounds + 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(count("sound.effect", "click.mp3"), 0);
    seconds(0.9);
    EXPECT_EQ(hidden, 0);
    seconds(0.4);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(intro->parent(), nullptr);
}

TEST_F(OverlayTest, TheClearOverlayTakesOneTapOnceTheSmokeHasEnded) {
    ClearModalLayer* clear = ClearModalLayer::create();
    ASSERT_NE(clear, nullptr);
    int taps = 0;
    clear->setOnTap([&] { ++taps; });
    play_->addChild(clear, 5);
    clear->show();
    EXPECT_EQ(effects("boss_crushing.mp3"), 1);
    // Taps during the smoke must neither sound nor reach the callback, so both counts stay at
    // zero.
    for (int i = 0; i < 55; ++i) {
        tapAt(pf::Point(320, 568));
        steps(1);
    }
    EXPECT_EQ(effects("click.mp3"), 0);
    EXPECT_EQ(taps, 0);
    seconds(0.1);
    ASSERT_TRUE(clear->isTapReady());
    tapAt(pf::Point(320, 568));
    EXPECT_EQ(effects("click.mp3"), 1);
    EXPECT_EQ(taps, 1);
    // The first accepted tap uses up the overlay, and a repeat must not run the callback twice.
    tapAt(pf::Point(320, 568));
    EXPECT_EQ(effects("click.mp3"), 1);
    EXPECT_EQ(taps, 1);
    seconds(3.0);
    EXPECT_TRUE(clear->getTimeline()->isPlaying()) << "the text loops";
    // Still at frame 31 or later after three seconds, so the loop has not gone back to the start
    // of the timeline.
    EXPECT_GE(clear->getTimeline()->currentFrame(), 31);
    EXPECT_NE(clear->parent(), nullptr);
}

TEST_F(OverlayTest, TheLoseDialogSitsLowerWithItsPictureAbove) {
    // A plain dialog with the same text gives the height to measure the 100 point drop from.
    SimpleModalLayer* plain = SimpleModalLayer::create("tip");
    LoseModalLayer* lose = LoseModalLayer::create("tip");
    ASSERT_NE(lose, nullptr);
    pf::Node* panel = lose->getModalNode()->childByName("container");
    EXPECT_FLOAT_EQ(panel->position().y, plain->getModalNode()->childByName("container")->position().y - 100.f);
    pf::Sprite* picture = nullptr;
    for (pf::Node* c : panel->children())
        if (auto* s = dynamic_cast<pf::Sprite*>(c); s && s->imageName() == "play_lose.png") picture = s;
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->position().y,
                    panel->position().y + panel->contentSize().height + picture->contentSize().height + 130.f);
    play_->addChild(lose, 5);
    lose->show();
    EXPECT_EQ(effects("modal.mp3"), 1);
}

}  // namespace
}  // namespace battle_test
