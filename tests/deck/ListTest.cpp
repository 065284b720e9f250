// The attack level-up list's rows: the button's title, picture, gain and price.
#include "Battle/DeckCharaSelectNode.h"
#include "Battle/PlayCharaSelectCellLayer.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "app/Device.h"
#include "app/Stage.h"
#include "deck/DeckFixture.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace deck_test {
namespace {

// Builds the attack level-up cell and the deck's chara list inside an entered play scene and
// checks what they show. The cell tests set the level and coins in UserDataManager first, then
// create a cell, add it to the scene, give it an id and redraw it, because the texts and images
// are read from child nodes found by name. The list tests open the list through the bar, fetch it
// by its tag, and then drive it by direct calls or by taps at world positions. Sort order, coins
// and the switch option live in shared managers, so each test sets the ones it depends on before
// it looks.
std::string textOf(pf::Node* node) {
    auto* t = dynamic_cast<pf::ui::Text*>(node);
    return t != nullptr ? t->string() : "<none>";
}

// The title and picture depend on both level and coins. With 100000 coins, level 19 gives the blue
// picture and its own title, while level 18 gives the ordinary pair. With 0 coins, level 18 keeps
// the ordinary title and only the picture changes.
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
        // The sum gives each case its own number in a failure message: 100190, 100180 and 180.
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
        // The cell is taken off the scene before the next pass, so cells from different cases do
        // not pile up under the same play scene.
        cell->removeFromParent();
    }
}

// The expected gain is worked out here from the record's base attack and growth type,
// independently of the cell. The level does not appear in the formula, so the label has to agree
// with the same flat share at levels 1, 5 and 29.
TEST_F(DeckTest, TheLevelUpButtonShowsWhatTheNextLevelAdds) {
    // The shipped attack-level rows add 0.1, 0.08 and 0.12 of the base attack a level for the
    // growth types 1, 2 and 3 (weights 1.0, 1.1, ... for type 1).
    UserDataManager* user = UserDataManager::getInstance();
    PlayScene* play = enter();
    for (int level : {1, 5, 29}) {
        SCOPED_TRACE(level);
        user->setCharaAttackLevel(a, level);
        const CharaData record = user->getCharaData(a);
        const double adds[] = {0.1, 0.08, 0.12};
        // These two bounds must stop the test early, since charaType - 1 indexes a three-element
        // array below.
        ASSERT_GE(record.charaType, 1);
        ASSERT_LE(record.charaType, 3);
        // The cast drops the fraction instead of rounding. A base attack of 55 with type 2 gives
        // 55 * 0.08 = 4.4, so the label must read +4.
        const int expected = static_cast<int>(record.baseAttack * adds[record.charaType - 1]);
        PlayCharaSelectCellLayer* cell = PlayCharaSelectCellLayer::createFromCsb();
        ASSERT_NE(cell, nullptr);
        play->addChild(cell);
        cell->setCharaId(a);
        cell->redrawStatusParameter();
        auto* button = cell->childByName("btn_levelup");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(textOf(button->childByName("effect_text")), "攻撃力 +" + std::to_string(expected));
        // Guards against an empty success: with a tiny base attack both sides could agree on +0
        // and prove nothing.
        EXPECT_GT(expected, 0);
        cell->removeFromParent();
    }
}

// The cell is redrawn once, at 0 coins. After that only setCoin is called, so a changed picture
// means the cell followed the coin count without another redraw.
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
    // One coin short of the price of 100 must leave the button disabled. Together with the next
    // amount this pins the comparison: exactly 100 is enough.
    user->setCoin(99, true);
    EXPECT_EQ(button->imageName(), "csc_play_btn_levelup_disable.png");
    user->setCoin(100, true);
    EXPECT_EQ(button->imageName(), "csc_play_btn_levelup.png");
}

}  // namespace
}  // namespace deck_test

namespace deck_test {
namespace {

std::string sortLabel(DeckCharaSelectNode* list) {
    auto* text = dynamic_cast<pf::ui::Text*>(list->getRoot()->childByName("btn_sort")->childByName("text"));
    return text != nullptr ? text->string() : "<none>";
}

// The sort is first moved to Using, which nextSortType can still reach at that point. Opening the
// list must then move it on to CharaLevel, and four further presses must give 4, 5, 1 and 3
// without stopping at Using.
TEST_F(DeckTest, TheDeckListSkipsTheInUseSortAndCyclesTheOthers) {
    UserDataManager* user = UserDataManager::getInstance();
    while (user->getSortType() != ConstEnum::Sort::Using) user->nextSortType();
    enter();
    bar()->showDeckCharaSelectNode(true, true);
    auto* list = dynamic_cast<DeckCharaSelectNode*>(bar()->getListContainer()->childByTag(DeckLayer::kListTag));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(user->getSortType(), ConstEnum::Sort::CharaLevel);
    EXPECT_EQ(sortLabel(list), "生命LV順");
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        list->redrawCharaList(user->nextSortType());
        seen.push_back(static_cast<int>(user->getSortType()));
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 1, 3}));
}

TEST_F(DeckTest, TheAutoAttackSwitchTogglesTheSavedOptionAndKeepsTheScreenOn) {
    // Starting from off makes the first tap expect on and the second expect off, matching the
    // order of the loop.
    PlaySceneDataManager::getInstance()->setUseSuicide(false);
    enter();
    bar()->setPosition(pf::Point(bar()->position().x, -60.f));  // where the open panel holds the bar
    bar()->showDeckCharaSelectNode(true, true);
    auto* list = dynamic_cast<DeckCharaSelectNode*>(bar()->getListContainer()->childByTag(DeckLayer::kListTag));
    auto* button = dynamic_cast<pf::ui::Button*>(list->getRoot()->childByName("btn_use_suicide"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The button's centre is taken in its own coordinates and converted to world space, where
        // the tap lands. A button of 80 by 40 is hit at its local point (40, 20), wherever the bar
        // currently stands.
        tapAt(button->toWorldSpace(pf::Point(button->contentSize().width / 2.f, button->contentSize().height / 2.f)));
        EXPECT_EQ(PlaySceneDataManager::getInstance()->useSuicide(), on);
        EXPECT_EQ(pf::Device::instance().screenKeptOn(), on);
        EXPECT_EQ(button->normalFace()->imageName(),
                  on ? "play_btn_use_suicide_on.png" : "play_btn_use_suicide_off.png");
    }
}

TEST_F(DeckTest, ADetailPanelOfTheDeckListClosesOnATap) {
    enter();
    bar()->showDeckCharaSelectNode(false, false);
    auto* list = dynamic_cast<DeckCharaSelectNode*>(bar()->getListContainer()->childByTag(DeckLayer::kListTag));
    list->showDetail(a);
    pf::Node* panel = list->getRoot()->childByName(DeckCharaSelectNode::kDetailButton);
    ASSERT_NE(panel, nullptr);
    // The tap lands just inside the panel's corner, and two steps then run before the panel is
    // looked up again by name.
    tapAt(panel->toWorldSpace(pf::Point(10.f, 10.f)));
    steps(2);
    EXPECT_EQ(list->getRoot()->childByName(DeckCharaSelectNode::kDetailButton), nullptr);
}

}  // namespace
}  // namespace deck_test
