// The attack level-up list's rows: the button's title, picture, gain and price.
#include "Battle/PlayCharaSelectCellLayer.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "deck/DeckFixture.h"
#include "scene/Sprite.h"
#include "ui/Text.h"

namespace deck_test {
namespace {

std::string textOf(pf::Node* node) {
    auto* t = dynamic_cast<pf::ui::Text*>(node);
    return t != nullptr ? t->string() : "<none>";
}

TEST_F(DeckTest, TheLevelUpButtonShowsTitlePictureAndPrice) {
    struct Case {
        int attackLevel;
        int coins;
        std::string title;
        std::string frame;
    };
    UserDataManager* user = UserDataManager::getInstance();
    PlayScene* play = enter();
    for (const Case& c : {Case{19, 100000, "限界突破", "csc_play_btn_levelup_blue.png"},
                          Case{18, 100000, "攻撃LVアップ", "csc_play_btn_levelup.png"},
                          Case{18, 0, "攻撃LVアップ", "csc_play_btn_levelup_disable.png"}}) {
        SCOPED_TRACE(c.attackLevel * 10 + c.coins);
        user->setCharaAttackLevel(a, c.attackLevel);
        user->setCoin(c.coins, false);
        PlayCharaSelectCellLayer* cell = PlayCharaSelectCellLayer::createFromCsb();
        ASSERT_NE(cell, nullptr);
        play->addChild(cell);
        cell->setCharaId(a);
        cell->redrawStatusParameter();
        EXPECT_EQ(cell->childByName("debug_levelup"), nullptr);
        auto* button = dynamic_cast<pf::Sprite*>(cell->childByName("btn_levelup"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(cell->childByName("btn_level_max")->isVisible());
        EXPECT_EQ(textOf(button->childByName("title_text")), c.title);
        EXPECT_EQ(button->imageName(), c.frame);
        EXPECT_EQ(textOf(cell->childByName("attack_level")), std::to_string(c.attackLevel));
        cell->removeFromParent();
    }
}

TEST_F(DeckTest, CoinsReachingThePriceSwitchTheButtonWithoutATap) {
    UserDataManager* user = UserDataManager::getInstance();
    PlayScene* play = enter();
    user->setCharaAttackLevel(a, 1);
    user->setCoin(0, false);
    PlayCharaSelectCellLayer* cell = PlayCharaSelectCellLayer::createFromCsb();
    ASSERT_NE(cell, nullptr);
    play->addChild(cell);
    cell->setCharaId(a);
    cell->redrawStatusParameter();
    auto* button = dynamic_cast<pf::Sprite*>(cell->childByName("btn_levelup"));
    EXPECT_EQ(button->imageName(), "csc_play_btn_levelup_disable.png");
    EXPECT_EQ(textOf(button->childByName("coin_text")), "100");
    user->setCoin(99, true);
    EXPECT_EQ(button->imageName(), "csc_play_btn_levelup_disable.png");
    user->setCoin(100, true);
    EXPECT_EQ(button->imageName(), "csc_play_btn_levelup.png");
}

}  // namespace
}  // namespace deck_test
