// The battle's tutorial: the route's locks, the entry at the deck routes, the new-enemy rules
// and the guard against a second guide.
#include <string>
#include <vector>

#include "Battle/DeckLayer.h"
#include "Gacha/CharaProfileNode.h"
#include "Garden/HelpEdenModalLayer.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataManager.h"
#include "battle/BattleFixture.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "tutorial/GuideReader.h"
#include "ui/Widget.h"

namespace battle_test {
namespace {

using tutorial_test::guideOn;
using tutorial_test::readGuide;

TutorialManager* state() {
    return TutorialManager::getInstance();
}

// Every extra step done except those listed, which are not started.
void extrasOpen(std::initializer_list<int> open) {
    // The route is read before the reset and put back after it, so callers can choose a route
    // first and open extras later without losing it.
    const int route = state()->currentRoute();
    state()->debug_reset();
    state()->setCurrentRoute(route);
    for (int extra = 0; extra < TutorialManager::ExtraCount; ++extra) {
        bool isOpen = false;
        for (int o : open) isOpen = isOpen || o == extra;
        if (!isOpen) state()->setDoneExtraStatus(extra);
    }
}

bool enabled(pf::Node* node) {
    auto* widget = dynamic_cast<pf::ui::Widget*>(node);
    // A null node or one that isn't a widget counts as disabled, so the lookups below may return
    // null. An expected "false" therefore doesn't prove that the button exists.
    return widget != nullptr && widget->isEnabled();
}

class BattleTutorialTest : public BattleTest {
protected:
    PlayScene* enterAt(int route, std::initializer_list<int> open = {}) {
        // Route first, since extrasOpen keeps whichever route is current, and both before enter(),
        // so the scene is built from this state. With no list given, every extra step is done and
        // none is left to start on entry.
        state()->setCurrentRoute(route);
        extrasOpen(open);
        return enter();
    }
    static pf::Node* footerButton(PlayScene* play, const char* name) {
        pf::Node* footer = play->childByName("footer_node");
        return footer != nullptr ? footer->childByName(name) : nullptr;
    }
    static pf::Node* boostButton(PlayScene* play) {
        pf::Node* boost = play->childByName("boost");
        return boost != nullptr ? boost->childByName("btn") : nullptr;
    }
};

TEST_F(BattleTutorialTest, TheRouteAndTheExtraStepsUnlockTheFooterAndTheBoost) {
    struct Case {
        int route;
        std::initializer_list<int> open;
        bool garden, levelUp, deck, boost;
    };
    // In these rows the garden opens between routes 6 and 7 and the deck between 12 and 13,
    // whatever the extras. Level-up is locked just where extra 2 is open, and the boost where
    // extra 4 is. Route 12 with 4 open thus gives garden and level-up but neither deck nor boost.
    const Case cases[] = {
        {5, {2, 4}, false, false, false, false}, {6, {}, false, true, false, true}, {7, {2}, true, false, false, true},
        {12, {4}, true, true, false, false},     {13, {}, true, true, true, true},  {16, {}, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("route " + std::to_string(c.route));
        PlayScene* play = enterAt(c.route, c.open);
        ASSERT_NE(play, nullptr);
        // The scene's own answer has to agree with the saved route set before entry.
        EXPECT_EQ(play->getCurrentTutorialRoute(), c.route);
        EXPECT_EQ(enabled(footerButton(play, "btn_center")), c.garden);
        EXPECT_EQ(enabled(footerButton(play, "btn_left")), c.levelUp);
        EXPECT_EQ(enabled(footerButton(play, "btn_right")), c.deck);
        EXPECT_EQ(enabled(boostButton(play)), c.boost);
    }
}

TEST_F(BattleTutorialTest, EnteringAfterTheDeckChangeGivesTheClosingLinesAndEndsTheTutorial) {
    PlayScene* play = enterAt(14);
    ASSERT_NE(play, nullptr);
    // Entry alone moves the route from 14 to 15, before a line is read; reading the lines to the
    // end moves it on to 16.
    EXPECT_EQ(state()->currentRoute(), 15);
    EXPECT_EQ(readGuide(play), (std::vector<std::string>{"これで基本的なことは\nお伝えしたと思いますぅ",
                                                         "いっしょに大罪を倒していきましょ～"}));
    EXPECT_EQ(state()->currentRoute(), 16);
    EXPECT_EQ(play->getCurrentTutorialRoute(), 16);
    // Today's bonus is already taken: no bonus dialog, so no garden help either.
    for (pf::Node* child : play->children()) EXPECT_EQ(dynamic_cast<HelpEdenModalLayer*>(child), nullptr);
}

TEST_F(BattleTutorialTest, EnteringAtTheDeckRouteRepeatsTheDeckButtonGuidance) {
    PlayScene* play = enterAt(13);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(readGuide(play),
              (std::vector<std::string>{"新しい生命をフィールドに出せるよう\nデッキにセットしましょう～",
                                        "右下のデッキ編成ボタンをタップですぅ"}));
    // Reading the guidance doesn't move the route, which waits for the deck change itself. The
    // spotlight and the arrow also outlast the lines.
    EXPECT_EQ(state()->currentRoute(), 13);
    ASSERT_NE(play->getCurrentBlackClipping(), nullptr);
    pf::Node* arrow = play->childByName("tutorial_arrow");
    ASSERT_NE(arrow, nullptr);
    const pf::Point deck = dynamic_cast<FooterNode*>(play->childByName("footer_node"))->getPosRightBtn();
    EXPECT_NEAR(arrow->position().x, deck.x, 0.5f);
    EXPECT_NEAR(arrow->position().y, deck.y + 130.f, 13.f);  // it bobs up to 12 above its place
}

// The first card of the open deck list, in world space (null point when there is none).
pf::Node* firstCard(pf::Node* node) {
    // Returns the profile's parent, the node that stands in the list, and not the profile. Its
    // position is relative to its own parent, so the caller has to convert it through
    // card->parent(). The search goes depth first in child order and gives null when nothing
    // matches.
    if (dynamic_cast<CharaProfileNode*>(node) != nullptr) return node->parent();
    for (pf::Node* child : node->children())
        if (pf::Node* card = firstCard(child)) return card;
    return nullptr;
}

TEST_F(BattleTutorialTest, AtTheDeckRouteALifeDraggedUpFromTheListLandsOnTheDeckAndTheRouteMovesOn) {
    PlayScene* play = enterAt(13);
    ASSERT_NE(play, nullptr);
    readGuide(play);
    // Calls the footer's handler directly in place of a tap on the deck button; the steps after it
    // give the list time to open.
    play->onRight_FooterNodeDelegate();
    steps(20);
    // The opened list brings two lines of its own, and they have to be read away before the drag.
    EXPECT_EQ(readGuide(play).size(), 2u);
    pf::Node* bar = play->childByName("deck_layer");
    ASSERT_NE(bar, nullptr);
    pf::Node* slot = bar->childByName("deck_ball_1");
    pf::Node* card = firstCard(bar);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(card, nullptr);
    // Slot and card have different parents, so both are brought into world space before they are
    // compared or used as touch points.
    const pf::Point slotAt = bar->toWorldSpace(slot->position());
    const pf::Point from = card->parent()->toWorldSpace(card->position());
    // The deck row lies above the list, where the finger hint ends (the dragged ball is drawn
    // 80 above the finger).
    pf::Node* finger = play->childByName("tutorial_arrow");
    ASSERT_NE(finger, nullptr);
    EXPECT_GT(slotAt.y, from.y + 100.f);
    // Works out where the hint ends and adds the 80 by which the ball is lifted. For a visible
    // height of 1136 that is 568 - 60 + 250 + 80 = 838, which must lie within 40 of the slot.
    EXPECT_NEAR(play->getVisibleSize().height / 2.f - 60.f + 250.f + 80.f, slotAt.y, 40.f);
    // The slot has to be empty beforehand, or the check after the drop would prove nothing.
    ASSERT_EQ(UserDataManager::getInstance()->getDeck()[1].toInt(), Const::NULL_CHARA_ID);

    // The player's drag: up from the card until the lifted ball sits on the empty slot.
    const pf::Point to(slotAt.x, slotAt.y - 80.f);
    // One finger, id 3, goes down on the card, moves in ten equal parts with a frame after each,
    // and lifts at the target. At i = 5 it is halfway, at i = 10 exactly on the target.
    touch(0, 3, from);
    for (int i = 1; i <= 10; ++i) {
        touch(1, 3, pf::Point(from.x + (to.x - from.x) * i / 10.f, from.y + (to.y - from.y) * i / 10.f));
        steps(1);
    }
    touch(2, 3, to);
    steps(2);
    EXPECT_EQ(state()->currentRoute(), 14);
    EXPECT_NE(UserDataManager::getInstance()->getDeck()[1].toInt(), Const::NULL_CHARA_ID);
    EXPECT_NE(play->childByName("tutorial_arrow"), nullptr);  // now above the close button
}

TEST_F(BattleTutorialTest, TheFirstHitMovesTheRouteOnceAndASecondHitUnderTheOverlayDoesNothing) {
    PlayScene* play = enterAt(4);
    ASSERT_NE(play, nullptr);
    play->showAttack_Tutorial();
    EXPECT_EQ(state()->currentRoute(), 5);
    // Called again while the first guide is still up. The route stays at 5, and the four lines
    // read below show that no second set was added.
    play->showAttack_Tutorial();
    EXPECT_EQ(state()->currentRoute(), 5);
    const std::vector<std::string> lines = readGuide(play);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "おや？さすが神様！\n早速敵に攻撃しましたね？");
    EXPECT_EQ(lines[3], "敵を攻撃して\nいっぱい倒していきましょ～");
    EXPECT_EQ(guideOn(play), nullptr);
}

TEST_F(BattleTutorialTest, TheBossTimeOutAtTheEarlyRoutesGivesTheTimeBackWhenTheLinesAreRead) {
    PlayScene* play = enterAt(16);
    ASSERT_NE(play, nullptr);
    int given = 0;
    // The callback just counts, which shows both when it runs and that it runs once.
    play->showBossBattleIrregularLose_Tutorial([&] { ++given; });
    // Stops after two lines with the last one still waiting for its tap, so the callback must not
    // have run yet.
    const std::vector<std::string> lines = readGuide(play, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"おや？負けてしまいましたかぁ？", "もう少しがんばってください～"}));
    EXPECT_EQ(given, 0);
    tutorial_test::tap(pf::Point(320, 400));
    tutorial_test::frames(1);
    EXPECT_EQ(given, 1);  // before the guide has slid away
    EXPECT_NE(guideOn(play), nullptr);
    // Time for the guide to slide out; the count is checked again afterwards, as the end of the
    // slide must not run the callback a second time.
    tutorial_test::frames(60);
    EXPECT_EQ(guideOn(play), nullptr);
    EXPECT_EQ(given, 1);
}

// What each new-enemy rule starts, by the statuses it leaves.
TEST_F(BattleTutorialTest, TheNewEnemyRulesRunInOrderAndTheFirstScriptEndsTheChecks) {
    struct Case {
        int n, stage;
        std::initializer_list<int> open;
        bool started;
        std::vector<std::pair<int, int>> statuses;  // extra, status after the check
        const char* firstLine;
    };
    // A rule can settle its step without starting a script: at n 21 extra 4 goes to 2 and the
    // check returns false. At n 35 the same happens, the checks go on, and extra 9 starts. At n 45
    // extra 3 starts first, so extra 9 stays at 0. The pairs 8 and 7, and stages 1 and 2 at 251,
    // mark both sides of a condition.
    const Case cases[] = {
        {45, 1, {3, 9}, true, {{3, 1}, {9, 0}}, "そろそろスキルの使い方をお教えしますぅ"},
        {21, 1, {4}, false, {{4, 2}}, nullptr},
        {35, 1, {4, 9}, true, {{4, 2}, {9, 2}}, "自害機能が解放されました！"},
        {8, 1, {2}, true, {{2, 1}}, "ソウルが集まったみたいですねぇ"},
        {7, 1, {2}, false, {{2, 0}}, nullptr},
        {61, 1, {5, 6}, true, {{5, 2}, {6, 0}}, "エデンの園にルーレット機能が\n解放されたようですよぉ！！"},
        {71, 1, {6}, true, {{6, 1}}, "おや？\nノーマルカードを手に入れたようですねぇ"},
        {251, 1, {12}, true, {{12, 2}}, "だいぶ倒しましたねぇ～"},
        {251, 2, {12}, false, {{12, 0}}, nullptr},
        {1, 2, {13}, true, {{13, 2}}, "ゴールドカードを手に入れましたか？"},
        {1, 1, {13}, false, {{13, 0}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " stage " + std::to_string(c.stage));
        // Each case needs a new screen, because the scene remembers that it has asked for the
        // level-up lines.
        PlayScene* play = enterAt(16);
        ASSERT_NE(play, nullptr);
        // Opened after entry, so that entering with all extras done starts nothing and the check
        // below is the first to see them.
        extrasOpen(c.open);
        EXPECT_EQ(play->checkNewEnemyTutorial(c.n, c.stage), c.started);
        for (const auto& [extra, status] : c.statuses) EXPECT_EQ(state()->getExtraStatus(extra), status) << extra;
        // One line is enough to tell which script started; without a guide the list comes back
        // empty.
        const std::vector<std::string> lines = readGuide(play, 1);
        if (c.firstLine == nullptr) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], c.firstLine);
        }
    }
}

TEST_F(BattleTutorialTest, AGuideAlreadyUpStopsTheGuardedScriptsWithoutSavingAnything) {
    PlayScene* play = enterAt(16);
    ASSERT_NE(play, nullptr);
    extrasOpen({2, 9, 7});
    pf::Node* other = pf::Node::create();
    play->addChild(other, 5);
    // The tag is what the guard goes by, so a bare node with 999 passes for a guide that is up.
    other->setTag(999);
    // The level-up lines are asked for once per screen, even when the guard stops them.
    EXPECT_TRUE(play->checkNewEnemyTutorial(8, 1));
    // The check returned true, yet the step is still not started: the rule fired, but the guard
    // stopped its script before anything was saved.
    EXPECT_EQ(state()->getExtraStatus(2), 0);
    play->showSuicide_Tutorial();
    EXPECT_EQ(state()->getExtraStatus(9), 0);
    int countdown = 0;
    play->showRareEnemy_Tutorial([&] { ++countdown; });
    // With no lines to wait for, the callback runs at once instead of being dropped with the
    // script.
    EXPECT_EQ(countdown, 1);  // the rare enemy is still timed
    EXPECT_EQ(state()->getExtraStatus(7), 0);

    play->removeChild(other);
    // Rule 1 still holds: its lines are not asked again and the checks stop there.
    EXPECT_FALSE(play->checkNewEnemyTutorial(35, 1));
    // At n 35 extra 9 would start, as in the table of the test above. Here extra 2 is still open
    // and has been asked for on this screen, so the checks end at its rule and don't get as far as
    // extra 9, even with the guard node gone.
    EXPECT_EQ(state()->getExtraStatus(2), 0);
    EXPECT_EQ(state()->getExtraStatus(9), 0);
    EXPECT_EQ(guideOn(play), nullptr);
}

TEST_F(BattleTutorialTest, TheRareEnemyCountdownStartsAfterItsLines) {
    PlayScene* play = enterAt(16);
    ASSERT_NE(play, nullptr);
    extrasOpen({7});
    int countdown = 0;
    play->showRareEnemy_Tutorial([&] { ++countdown; });
    // The step is saved as soon as the script is called, not when its lines have been read.
    EXPECT_EQ(state()->getExtraStatus(7), 2);
    tutorial_test::frames(20);  // shown after 0.5 s, the overlay already holds the touches
    // Twenty frames are a third of a second at 60 per second, less than the 0.5 s delay, so the
    // guide exists but its index is still -1, with no line shown.
    EXPECT_EQ(guideOn(play)->shownIndex(), -1);
    const std::vector<std::string> lines = readGuide(play);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "実はこの敵を倒すと\nダイヤが大量に手に入るんですよぉ～");
    EXPECT_EQ(countdown, 1);
}

TEST_F(BattleTutorialTest, TheSkillLinesFillTheDeckChargesAndLightOnlyTheDeckBalls) {
    const int life = firstLife();
    UserDataManager* user = UserDataManager::getInstance();
    // Emptied before entry, so that a full charge afterwards can only come from the skill script.
    user->setCharaSkillCharge(life, 0);
    PlayScene* play = enterAt(16);
    ASSERT_NE(play, nullptr);
    extrasOpen({3});
    play->showSkill0_Tutorial();
    // Read after the script has run, as this local copy wouldn't follow later changes.
    const CharaData chara = user->getCharaData(life);
    // Without this, a life that needs no charge would pass the next check as 0 == 0.
    EXPECT_GT(chara.needSkillCharge, 0);
    EXPECT_EQ(chara.currentSkillCharge, chara.needSkillCharge);
    EXPECT_EQ(user->getCharaData(0).currentSkillCharge, 0);
    EXPECT_EQ(readGuide(play).size(), 5u);

    pf::Node* spotlight = play->getCurrentBlackClipping();
    ASSERT_NE(spotlight, nullptr);
    int arrows = 0;
    pf::Label* hint = nullptr;
    // Arrows are told from the spotlight's other sprites by their scale. Comparing with == works
    // because 0.5 has an exact float value.
    for (pf::Node* child : spotlight->children()) {
        if (auto* label = dynamic_cast<pf::Label*>(child))
            hint = label;
        else if (dynamic_cast<pf::Sprite*>(child) != nullptr && child->scale() == 0.5f)
            ++arrows;
    }
    EXPECT_EQ(arrows, 5);
    // Each arrow stands over a ball of the deck row where the bar's layout puts it, on screen.
    auto* bar = dynamic_cast<DeckLayer*>(play->childByName("deck_layer"));
    ASSERT_NE(bar, nullptr);
    std::vector<pf::Point> pointedAt;
    // Arrow positions are relative to the spotlight, so each is turned into world space and
    // lowered by 74, the arrow's height above its ball: an arrow at y 174 points at a ball at y
    // 100. The lists are compared element by element, so the arrows must also have been added in
    // deck order.
    for (pf::Node* child : spotlight->children())
        if (dynamic_cast<pf::Sprite*>(child) != nullptr && child->scale() == 0.5f)
            pointedAt.push_back(spotlight->toWorldSpace(child->position()) - pf::Point(0.f, 74.f));
    const std::vector<pf::Point> balls = bar->getDeckBallPositions();
    EXPECT_EQ(pointedAt, balls);
    // Matching positions alone wouldn't show that the row is visible, so each ball must also lie
    // within the screen's height of 1136.
    for (const pf::Point& ball : balls) {
        EXPECT_GT(ball.y, 0.f);
        EXPECT_LT(ball.y, 1136.f);
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->string(), "スキルは長押しすると確認できます");
    EXPECT_EQ(hint->fontSize(), 38.f);
    EXPECT_EQ(hint->textColor(), pf::Rgba(0xFF, 0, 0, 255));
    EXPECT_EQ(hint->outlineColor(), pf::Rgba(0x11, 0x11, 0x11, 255));
    EXPECT_EQ(hint->outlineWidth(), 3.f);
    // Even with all five lines read the step stands at 1 and not at 2, the value the rare-enemy
    // script saves for its own step.
    EXPECT_EQ(state()->getExtraStatus(3), 1);
}

}  // namespace
}  // namespace battle_test
