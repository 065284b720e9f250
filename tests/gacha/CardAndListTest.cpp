// The life card, the detail panel, the paged list and the collection dialog.
#include <gtest/gtest.h>

#include <string>

#include "Core/UtilNumber.h"
#include "Gacha/CharaDetailNode.h"
#include "Gacha/CharaListModalLayer.h"
#include "Gacha/CharaListPageView.h"
#include "Gacha/CharaProfileNode.h"
#include "Gacha/CustomPageView.h"
#include "GachaFixture.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "files/Files.h"
#include "scene/Sprite.h"
#include "scenefile/SceneLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using gacha_test::GachaTest;

// Builds a table row in which only the id, grade and attribute vary; the rest is filler. The plain
// integers are cast to the enums, so a test can also pass a value without an enumerator, such as
// attribute 9.
CharaTableData record(int id, int grade, int attribute) {
    return CharaTableData(id, "x", static_cast<ConstEnum::CharaGrade>(grade), static_cast<ConstEnum::CharaType>(1), 1,
                          1, static_cast<ConstEnum::Attribute>(attribute), 10);
}

// Accepts a null parent and returns a marker when the text is not found, so a missing node shows
// up as a readable mismatch instead of a crash.
std::string text(pf::Node* parent, const std::string& name) {
    auto* t = parent ? dynamic_cast<pf::ui::Text*>(parent->childByName(name)) : nullptr;
    return t ? t->string() : "<missing>";
}

// Finds the life's picture by its tag, because the selection mark can sit in the same container.
// The result is null when no such sprite is there.
pf::Sprite* body(CharaProfileNode* card) {
    return dynamic_cast<pf::Sprite*>(card->childByName("container_chara")->childByTag(CharaProfileNode::kTagChara));
}

// Counts star_0 to star_6. All seven have to exist in the card's file, since each one is read
// without a null check.
int visibleStars(CharaProfileNode* card) {
    int n = 0;
    for (int i = 0; i < 7; ++i) n += card->childByName("star_" + std::to_string(i))->isVisible() ? 1 : 0;
    return n;
}

std::string ballFrame(CharaProfileNode* card) {
    return dynamic_cast<pf::Sprite*>(card->childByName("attribute_ball"))->imageName();
}

// Gives consecutive ids: idList(1, 13) holds 1 to 13.
pf::ValueList idList(int from, int count) {
    pf::ValueList ids;
    for (int i = 0; i < count; ++i) ids.emplace_back(from + i);
    return ids;
}

class CardTest : public GachaTest {};

// The scale is 120 divided by the longer side, but at most 1. For 240 × 180 that is 120 / 240 =
// 0.5. For 100 × 80 it would be 1.2, so the picture stays at 1.
TEST_F(CardTest, BodyIsShrunkIntoTheSquareNeverEnlarged) {
    // Bodies of four sizes kept beside this test: 904 is 240 × 180, 901 100 × 80, 902 120 × 240,
    // 903 120 × 120.
    pf::Files::instance().addSearchPath(std::string(ARDELANE_RESOURCE_DIR) + "/../tests/gacha/pictures");
    const struct {
        int id;
        float scale;
    } cases[] = {{904, 0.5f}, {901, 1.f}, {902, 0.5f}, {903, 1.f}};
    // One card is drawn again for each case, so an old body that was not removed would show up in
    // the child count.
    CharaProfileNode* card = CharaProfileNode::createFromCsb();
    ASSERT_NE(card, nullptr);
    for (const auto& c : cases) {
        card->drawCharaData(record(c.id, 3, 1));
        ASSERT_NE(body(card), nullptr) << c.id;
        EXPECT_FLOAT_EQ(body(card)->scale(), c.scale) << c.id;
        EXPECT_EQ(card->childByName("container_chara")->childCount(), 1u) << "one body at a time";
    }
    // The card keeps its own size whatever the body measured, so a layout can count on 120 × 120.
    EXPECT_EQ(card->contentSize(), pf::Size(120, 120));
}

// A grade of n lights star_0 to star_(n-1). An attribute without a colour of its own, here 9, gets
// the black ball.
TEST_F(CardTest, StarsFollowTheGradeAndTheBallTheAttribute) {
    CharaProfileNode* card = CharaProfileNode::createFromCsb();
    ASSERT_NE(card, nullptr);
    const struct {
        int grade, attribute;
        int stars;
        const char* ball;
    } cases[] = {{3, 1, 3, "c_ball_red.png"},
                 {7, 2, 7, "c_ball_blue.png"},
                 {1, 3, 1, "c_ball_green.png"},
                 {5, 9, 5, "c_ball_black.png"}};
    for (const auto& c : cases) {
        card->drawCharaData(record(1, c.grade, c.attribute));
        EXPECT_EQ(visibleStars(card), c.stars) << c.grade;
        EXPECT_EQ(ballFrame(card), c.ball) << c.attribute;
    }
    // The card last showed five stars, so this redraw has to hide star_3 and star_4 again as well
    // as show the first three.
    card->drawCharaData(record(1, 3, 1));
    EXPECT_TRUE(card->childByName("star_2")->isVisible());
    EXPECT_FALSE(card->childByName("star_3")->isVisible());
}

// setSecret changes what is already drawn, so it comes after drawCharaData. The body is darkened
// but stays, the ball turns black and the stars go out, which hides grade and attribute.
TEST_F(CardTest, SecretDarkensAndSelectionMarksOnce) {
    CharaProfileNode* card = CharaProfileNode::createFromCsb();
    ASSERT_NE(card, nullptr);
    card->drawCharaData(record(5, 4, 2));
    card->setSecret();
    EXPECT_EQ(body(card)->color(), pf::Rgb(0x11, 0x11, 0x11));
    EXPECT_EQ(ballFrame(card), "c_ball_black.png");
    EXPECT_EQ(visibleStars(card), 0);

    pf::Node* container = card->childByName("container_chara");
    card->setUnSelected();  // nothing to remove
    card->setSelected();
    card->setSelected();
    // Two children are the body and one mark. Selecting twice must not stack a second mark, or a
    // single setUnSelected would leave one behind.
    EXPECT_EQ(container->childCount(), 2u);
    EXPECT_NE(container->childByTag(CharaProfileNode::kTagSelected), nullptr);
    card->setUnSelected();
    EXPECT_EQ(container->childByTag(CharaProfileNode::kTagSelected), nullptr);
}

// The panel joins the life's table row with the player's own levels, so the life has to be owned
// before it is drawn.
TEST_F(CardTest, DetailShowsTheOwnedLifeFromItsTables) {
    // Life 25 (grade 3, attack 36 in the shipped table), level 1.
    own({25});
    CharaDetailNode* detail = CharaDetailNode::createFromCsb();
    ASSERT_NE(detail, nullptr);
    detail->drawCharaData(25);
    const CharaTableData life = CharaTableDataManager::getInstance()->getData(25);
    EXPECT_EQ(text(detail, "name"), life.name);
    EXPECT_EQ(text(detail, "level_current"), "1");
    EXPECT_EQ(text(detail->childByName("skill"), "level"), "1");
    EXPECT_NE(text(detail->childByName("skill"), "desc"), "");
    EXPECT_EQ(text(detail->childByName("attack_weight"), "text"), "+100%");
    auto* card = dynamic_cast<CharaProfileNode*>(detail->childByName("chara_profile"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(visibleStars(card), 3);

    // Life 72: base attack 204, growth type 3; attack level 30 weighs 4.48 for that type.
    own({72});
    // At level 30 the attack is 204 * 4.48 = 913.92 and is shown as 913, so the fraction is
    // dropped here, not rounded.
    const struct {
        int attackLevel;
        const char* attack;
    } cases[] = {{1, "204"}, {30, "913"}};
    for (const auto& c : cases) {
        // The level is changed in the user data and the panel drawn again: each draw reads the
        // current level, and an open panel has to be redrawn to show a change.
        UserDataManager::getInstance()->setCharaAttackLevel(72, c.attackLevel);
        detail->drawCharaData(72);
        EXPECT_EQ(text(detail->childByName("attack"), "text"), c.attack) << c.attackLevel;
    }
}

// The float nearest to 2.1 is slightly below it, so times 100 it comes just short of 210 and plain
// truncation would show 209. The values 1.5 and 1 are exact in binary and serve as controls.
TEST(TimesHundred, RoundsInsteadOfTruncating) {
    const struct {
        float rate;
        int shown;
    } cases[] = {{2.1f, 210}, {1.5f, 150}, {1.f, 100}, {0.29f, 29}, {1.15f, 115}};
    for (const auto& c : cases) EXPECT_EQ(UtilNumber::timesHundred(c.rate), c.shown) << c.rate;
}

class PagedListTest : public GachaTest {
protected:
    // The list is put on the scene before it gets its ids, so later frames and touches reach it.
    CharaListPageView* makeList() {
        CharaListPageView* list = CharaListPageView::create();
        list->setPosition(320, 500);
        scene()->addChild(list);
        return list;
    }
};

// Six cards fit on a page, so 13 ids need three pages, with a single card on the last. Setting ids
// again has to clear the pages, cards and dots of the call before.
TEST_F(PagedListTest, PagesDotsAndCardsFollowTheIds) {
    CharaListPageView* list = makeList();
    list->setCharaIds(idList(1, 13));
    ASSERT_EQ(list->getPageCount(), 3);
    ASSERT_EQ(list->getPagingDots().size(), 3u);
    // Dots 20 wide, gap 10: centred on x 0.
    EXPECT_FLOAT_EQ(list->getPagingDots()[0]->position().x, -30.f);
    EXPECT_FLOAT_EQ(list->getPagingDots()[1]->position().x, 0.f);
    EXPECT_FLOAT_EQ(list->getPagingDots()[2]->position().x, 30.f);
    EXPECT_FLOAT_EQ(list->getPagingDots()[0]->position().y, -247.f);
    EXPECT_EQ(list->getPagingDots()[0]->imageName(), "cl_paging_on.png");
    EXPECT_EQ(list->getPagingDots()[1]->imageName(), "cl_paging_off.png");
    // Pages 0 and 1 are built, page 2 waits.
    EXPECT_EQ(list->getCards().size(), 12u);
    EXPECT_FALSE(list->isPageDrawn(2));
    // Drawing the waiting page by hand adds its one card: 12 + 1 = 13.
    list->drawPage(2);
    EXPECT_EQ(list->getCards().size(), 13u);

    list->setCharaIds(idList(1, 6));
    EXPECT_EQ(list->getPageCount(), 1);
    ASSERT_EQ(list->getPagingDots().size(), 1u);
    EXPECT_FLOAT_EQ(list->getPagingDots()[0]->position().x, 0.f);
    EXPECT_EQ(list->getCards().size(), 6u);
    // The dots are the sprites directly under the list, so this counts what is really in the tree,
    // while getPagingDots tells what the list remembers.
    int dotsInTree = 0;
    for (pf::Node* child : list->children()) dotsInTree += dynamic_cast<pf::Sprite*>(child) ? 1 : 0;
    EXPECT_EQ(dotsInTree, 1) << "one row of dots after a second setCharaIds";

    // Two calls with no frame between them: the first set must be gone at once, without relying on
    // a later update to clear it.
    list->setCharaIds(idList(1, 4));
    list->setCharaIds(idList(1, 2));
    EXPECT_EQ(list->getPagingDots().size(), 1u);
    EXPECT_EQ(list->getCards().size(), 2u);
}

// Cards fill the page row by row from the top left. Columns are 128 apart around x 320, and the
// rows are 308.5 - 143.5 = 165 apart.
TEST_F(PagedListTest, GridPlacesButtonsAndLabels) {
    CharaListPageView* list = makeList();
    list->setCharaIds(idList(1, 6));
    pf::Node* page = list->getPages()[0];
    std::vector<pf::Point> buttons;
    std::vector<pf::ui::Text*> labels;
    // Positions are collected in child order, so the comparison below also checks the order in
    // which the cards were added.
    for (pf::Node* child : page->children()) {
        if (dynamic_cast<pf::ui::Button*>(child)) buttons.push_back(child->position());
        if (auto* t = dynamic_cast<pf::ui::Text*>(child)) labels.push_back(t);
    }
    ASSERT_EQ(buttons.size(), 6u);
    const pf::Point expected[] = {{192, 308.5f}, {320, 308.5f}, {448, 308.5f},
                                  {192, 143.5f}, {320, 143.5f}, {448, 143.5f}};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(buttons[i], expected[i]) << i;
    ASSERT_EQ(labels.size(), 6u);
    // Button anchored at its centre, 120 high: 60 down to its lower edge, 20 more.
    EXPECT_EQ(labels[0]->position(), pf::Point(192, 308.5f - 60.f - 20.f));
    EXPECT_EQ(labels[0]->string(), "LV1");
}

// The page after the current one is built ahead, so a turn does not land on an empty page. At the
// start these are pages 0 and 1; turning to 1 adds 2 and leaves 3 for later.
TEST_F(PagedListTest, PagesAreBuiltLazilyOnEachTurn) {
    CharaListPageView* list = makeList();
    list->setCharaIds(idList(1, 30));  // 5 pages
    EXPECT_TRUE(list->isPageDrawn(0));
    EXPECT_TRUE(list->isPageDrawn(1));
    EXPECT_FALSE(list->isPageDrawn(2));
    list->getPageView()->scrollToPage(1);
    // Gives the page time to settle, after which the current page, the dots and the next page are
    // up to date.
    seconds(0.5);
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_TRUE(list->isPageDrawn(2));
    EXPECT_FALSE(list->isPageDrawn(3));
    EXPECT_EQ(list->getPagingDots()[1]->imageName(), "cl_paging_on.png");
    EXPECT_EQ(list->getPagingDots()[0]->imageName(), "cl_paging_off.png");
    // Selection indexes the cards made so far.
    list->setSelected(17);
    EXPECT_NE(list->getCards()[17]->childByName("container_chara")->childByTag(CharaProfileNode::kTagSelected),
              nullptr);
    list->setSelected(18);  // page 3 not built: nothing
    list->setSelected(-1);
    // Indices outside the built cards are ignored, and the unchanged count shows that selecting
    // does not build a page.
    EXPECT_EQ(list->getCards().size(), 18u);
}

// Prepares a list with dragging on and records what its two handlers report. The handlers are set
// before setCharaIds makes the cards.
class DragTest : public PagedListTest {
protected:
    void SetUp() override {
        PagedListTest::SetUp();
        own({1, 2, 3});
        list = makeList();
        list->setEnableCharaDrag(true);
        // Packs index and id into one number, so a single comparison checks both: card 1 with id 2
        // gives 1002.
        list->setOnSelected([this](int index, int id) { selected.push_back(index * 1000 + id); });
        list->setOnDragEnd([this](const pf::Point& at, int id) {
            dropAt = at;
            dropped = id;
        });
        list->setCharaIds(idList(1, 6));
        step();
        // The touches start on the card at index 1, which shows life 2.
        start = centreOf(list->getCards()[1]);
    }
    CharaListPageView* list = nullptr;
    std::vector<int> selected;
    pf::Point dropAt;
    int dropped = 0;
    pf::Point start;
};

// The ball rides 80 above the finger, where the hand does not cover it. A move of 51 puts it at 51
// + 80 = 131, and the drop at 200 is reported at 280. The drop point is therefore the ball's, not
// the finger's.
TEST_F(DragTest, UpwardMoveStartsADragThatReportsAboveTheFinger) {
    touch(pf::TouchPhase::Began, start);
    touch(pf::TouchPhase::Moved, start + pf::Point(0, 51));
    ASSERT_NE(list->getDraggedBall(), nullptr);
    EXPECT_FLOAT_EQ(list->getDraggedBall()->scale(), 1.2f);
    EXPECT_EQ(list->getDraggedBall()->imageName(), "images/chara/2/ball.png");
    EXPECT_EQ(list->getDraggedBall()->worldBox().center(), start + pf::Point(0, 131));
    EXPECT_EQ(effects("deck_drag.mp3"), 1);
    // Paging is switched off during the drag, so moving the ball sideways does not turn the page.
    // The end of the drag has to switch it on again.
    EXPECT_EQ(list->getPageView()->direction(), pf::ui::ScrollDirection::None);
    touch(pf::TouchPhase::Moved, start + pf::Point(100, 200));
    touch(pf::TouchPhase::Ended, start + pf::Point(100, 200));
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(dropAt, start + pf::Point(100, 280));
    EXPECT_EQ(list->getDraggedBall(), nullptr);
    EXPECT_EQ(list->getPageView()->direction(), pf::ui::ScrollDirection::Horizontal);
    // A finished drag must not count as a press on the card where it began.
    EXPECT_TRUE(selected.empty());
}

// A move of 51 down or sideways starts no drag, and it spoils the press, so lifting the finger
// selects nothing. The same card still answers a plain tap afterwards.
TEST_F(DragTest, DownOrSidewaysCancelsThePressAndATapSelects) {
    const pf::Point moves[] = {{0, -51}, {51, 0}};
    for (const pf::Point& m : moves) {
        touch(pf::TouchPhase::Began, start);
        touch(pf::TouchPhase::Moved, start + m);
        touch(pf::TouchPhase::Ended, start + m);
        EXPECT_EQ(list->getDraggedBall(), nullptr);
    }
    EXPECT_TRUE(selected.empty());
    tap(start);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], 1 * 1000 + 2);
}

// The system can take a touch away in the middle of a drag. The ball must go and paging come back,
// or the list would stay locked, but no drop is reported: dropped keeps its initial 0.
TEST_F(DragTest, CancelledTouchEndsTheDragWithoutADrop) {
    touch(pf::TouchPhase::Began, start);
    touch(pf::TouchPhase::Moved, start + pf::Point(0, 60));
    ASSERT_NE(list->getDraggedBall(), nullptr);
    touch(pf::TouchPhase::Cancelled, start + pf::Point(0, 60));
    EXPECT_EQ(list->getDraggedBall(), nullptr);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(list->getPageView()->direction(), pf::ui::ScrollDirection::Horizontal);
}

class CollectionTest : public GachaTest {};

// All lives are listed in id order from 1, so life n stands at index n - 1. With 3 and 5 owned,
// the first selection is index 2, and the later tap on index 4 picks life 5.
TEST_F(CollectionTest, ListsEveryLifeAndSelectsTheFirstOwned) {
    own({3, 5});
    CharaListModalLayer* dialog = CharaListModalLayer::create();
    ASSERT_NE(dialog, nullptr);
    scene()->addChild(dialog);
    dialog->show();
    step();
    CharaListPageView* list = dialog->getPageView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getPageCount(), 12) << "72 lives, six a page";
    EXPECT_EQ(dialog->getSelectedIndex(), 2);
    // The dialog's index and the mark on the card are separate things, so both are checked.
    pf::Node* mark = list->getCards()[2]->childByName("container_chara")->childByTag(CharaProfileNode::kTagSelected);
    EXPECT_NE(mark, nullptr);
    const CharaTableData life3 = CharaTableDataManager::getInstance()->getData(3);
    EXPECT_EQ(text(dialog->getDetail(), "name"), life3.name);
    // After this wait the list has to be fully opaque.
    seconds(0.6);
    EXPECT_EQ(dialog->getListNode()->opacity(), 255);

    // An unowned card is dark and deaf; an owned one selects.
    CharaProfileNode* unowned = list->getCards()[0];
    EXPECT_EQ(body(unowned)->color(), pf::Rgb(0x11, 0x11, 0x11));
    // The tap must change neither the selection nor the sound count, so the click sound belongs to
    // a successful selection.
    tap(centreOf(unowned));
    EXPECT_EQ(dialog->getSelectedIndex(), 2);
    EXPECT_EQ(effects("click.mp3"), 0);
    tap(centreOf(list->getCards()[4]));
    EXPECT_EQ(dialog->getSelectedIndex(), 4);
    EXPECT_EQ(effects("click.mp3"), 1);
    // Only one card may carry the mark, so the new selection has to take it off the old card.
    EXPECT_EQ(list->getCards()[2]->childByName("container_chara")->childByTag(CharaProfileNode::kTagSelected), nullptr);
    const CharaTableData life5 = CharaTableDataManager::getInstance()->getData(5);
    EXPECT_EQ(text(dialog->getDetail(), "name"), life5.name);
}

}  // namespace

namespace {

// The reopened unnamed namespace is the same one as above within this file, so the CollectionTest
// fixture is visible here.
TEST_F(CollectionTest, FlicksTurnThePages) {
    own({1});
    CharaListModalLayer* dialog = CharaListModalLayer::create();
    ASSERT_NE(dialog, nullptr);
    scene()->addChild(dialog);
    step();
    CharaListPageView* list = dialog->getPageView();
    ASSERT_NE(list, nullptr);
    // The view spans the screen's width, 444 high, centred 80 below the middle.
    EXPECT_EQ(list->getPageView()->worldBox(), pf::Rect(0, 266, 640, 444));
    const pf::Point centre = centreOf(list->getPageView());
    // A flick to the left goes one page on and one to the right goes one back. Each flick starts
    // from the page the last one reached, so the order of the entries matters.
    const struct {
        float dx;
        int page;
    } flicks[] = {{-200, 1}, {-200, 2}, {200, 1}};
    for (const auto& f : flicks) {
        touch(pf::TouchPhase::Began, centre);
        // The finger covers 200 in four moves of 50 with a frame before each, so the view sees a
        // movement over time and not a jump. The distance is less than half of the 640 wide page.
        for (int i = 1; i <= 4; ++i) {
            step();
            touch(pf::TouchPhase::Moved, centre + pf::Point(f.dx * static_cast<float>(i) / 4.f, 0));
        }
        touch(pf::TouchPhase::Ended, centre + pf::Point(f.dx, 0));
        seconds(0.5);
        EXPECT_EQ(list->getCurrentPage(), f.page);
    }
    // Reaching page 2 built page 3 ahead, and it stays built after the flick back to page 1.
    EXPECT_TRUE(list->isPageDrawn(3));
}

}  // namespace
