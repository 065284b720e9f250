// The footer's panels, the left badge, the balloons, the secret code and the shipped skills.
#include <set>

#include "Battle/DeckCharaSelectNode.h"
#include "Battle/PlayCharaSelectNode.h"
#include "Framework/SimpleModalLayer.h"
#include "Manager/AttackLevelDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "deck/DeckFixture.h"
#include "ui/Text.h"

namespace deck_test {
namespace {

TEST_F(DeckTest, PanelsSlideTheBarDownAndBack) {
    struct Case {
        bool left;
        PlayScene::kStatus status;
        bool deckList;
    };
    // The left button leads to the attack level-up list and the right one to the deck list; both
    // must move the bar in the same way.
    for (const Case c :
         {Case{true, PlayScene::kStatusAttackLevelup, false}, Case{false, PlayScene::kStatusDeck, true}}) {
        SCOPED_TRACE(c.left);
        PlayScene* play = enter();
        pf::Node* footer = play->childByName("footer_node");
        pf::Node* close = play->childByName("btn_close");
        // Kept so that the slide can be checked as purely vertical, with x unchanged, and the
        // return as exact.
        const pf::Point rest = bar()->position();
        EXPECT_TRUE(footer->isVisible());
        EXPECT_FALSE(close->isVisible());
        if (c.left)
            play->onLeft_FooterNodeDelegate();
        else
            play->onRight_FooterNodeDelegate();
        // The footer hides and the background appears in the same call, but the status stays at
        // play until the bar has arrived. Code that reads the status during the slide therefore
        // still sees the normal state.
        EXPECT_FALSE(footer->isVisible());
        EXPECT_EQ(play->childByName("bg_deck_layer")->childCount(), 1u);
        EXPECT_EQ(play->getStatus(), PlayScene::kStatusPlay);
        // A quarter of a second covers the whole slide, after which the new status and the close
        // button must be in place.
        seconds(0.25);
        EXPECT_EQ(bar()->position(), pf::Point(rest.x, -60.f));
        EXPECT_EQ(play->getStatus(), c.status);
        EXPECT_TRUE(close->isVisible());
        pf::Node* list = bar()->getListContainer()->childByTag(DeckLayer::kListTag);
        // Both casts look at the same node, so exactly one of them may succeed: the two panels
        // share one tag and only one list can be open.
        EXPECT_EQ(dynamic_cast<DeckCharaSelectNode*>(list) != nullptr, c.deckList);
        EXPECT_EQ(dynamic_cast<PlayCharaSelectNode*>(list) != nullptr, !c.deckList);

        // Closing mirrors opening: the background and the list go at once, while the status, the
        // footer and the close button are checked only after the bar is back.
        play->onClickClose(nullptr);
        EXPECT_EQ(play->childByName("bg_deck_layer")->childCount(), 0u);
        EXPECT_EQ(bar()->getListContainer()->childByTag(DeckLayer::kListTag), nullptr);
        seconds(0.25);
        EXPECT_EQ(bar()->position(), rest);
        EXPECT_EQ(play->getStatus(), PlayScene::kStatusPlay);
        EXPECT_TRUE(footer->isVisible());
        EXPECT_FALSE(close->isVisible());
        // Replaces the battle so that the second case starts from a newly entered screen.
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(DeckTest, EveryBallOfTheLoweredBarTakesACardLiftedFromAFingerOnScreen) {
    // A dragged card is released 80 points above the finger, and the deck panel moves the bar
    // to -60: each ball must still be reached by a finger on the screen.
    UserDataManager* user = UserDataManager::getInstance();
    PlayScene* play = enter();
    play->onRight_FooterNodeDelegate();
    seconds(0.25);
    // The reach check only means something with the bar fully lowered, so the test stops if the
    // slide has not ended.
    ASSERT_EQ(bar()->position().y, -60.f);
    auto* list = dynamic_cast<DeckCharaSelectNode*>(bar()->getListContainer()->childByTag(DeckLayer::kListTag));
    ASSERT_NE(list, nullptr);
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        // The finger 80 points under the ball, on the screen.
        const pf::Point ball = ballPoint(slot);
        // The finger has to lie between 0 and 1136. A ball at y 100 puts it at 20, which passes; a
        // ball at y 70 would put it at -10, and the test would stop.
        ASSERT_GE(ball.y - 80.f, 0.f);
        ASSERT_LE(ball.y - 80.f, 1136.f);
        // The callback is given the ball's own position, since the 80 point lift is already part
        // of the release point.
        list->getOnDragEnd()(ball, b);
        // Checked straight after its own drop, because a later drop of the same life may move it
        // on.
        EXPECT_EQ(user->getDeck()[static_cast<size_t>(slot)].toInt(), b);
    }
    pf::Stage::instance().replaceScene(pf::Scene::create());
    steps(1);
}

TEST_F(DeckTest, TheLeftBadgeFollowsTheCoinsAgainstTheDeckPrices) {
    UserDataManager* user = UserDataManager::getInstance();
    const CharaData life = user->getCharaData(a);
    const auto grade = static_cast<ConstEnum::CharaGrade>(life.grade);
    const int price =
        AttackLevelDataManager::getInstance()->getData(life.attackLevel, grade).getRequireLevelupCoin(grade);
    // One life in the deck means that a single price decides the badge.
    user->setDeck(pf::ValueList{pf::Value(a), pf::Value(0), pf::Value(0), pf::Value(0), pf::Value(0)});
    user->setCoin(0, false);
    PlayScene* play = enter();
    pf::Node* badge = play->childByName("footer_node")->childByName("batch_left");
    // The empty slots' price of 0 never raises it.
    EXPECT_FALSE(badge->isVisible());
    // Exactly the price must raise the badge, and one coin less must lower it again. No frame is
    // stepped in between, so the badge has to follow the coin change directly.
    user->setCoin(price, true);
    EXPECT_TRUE(badge->isVisible());
    user->setCoin(price - 1, true);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(DeckTest, BalloonsSlideFromTheEdges) {
    PlayScene* play = enter();
    pf::Node* levelup = play->childByName("fukidashi_levelup");
    play->showFukidashiLevelup();
    seconds(0.2);
    // At 0.2 seconds the balloon is about 10 points beyond its resting place at 90, and 0.1
    // seconds later it has settled there. The tolerance of 1 allows for a reading taken while it
    // is still moving.
    EXPECT_NEAR(levelup->position().x, 100.f, 1.f);
    seconds(0.1);
    EXPECT_FLOAT_EQ(levelup->position().x, 90.f);
    play->hideFukidashiLevelup();
    seconds(0.25);
    EXPECT_FLOAT_EQ(levelup->position().x, -210.f);
}

TEST_F(DeckTest, TheSecretButtonTellsTheCode) {
    PlayScene* play = enter();
    pf::Trace::instance().clear();
    play->onTapSecret_DeckLayerDelegate();
    EXPECT_EQ(count("sound.effect", "god.mp3"), 1);
    SimpleModalLayer* shown = dialog<SimpleModalLayer>();
    ASSERT_NE(shown, nullptr);
    const std::string code = UserDataManager::getInstance()->getSecretCode();
    // The length is fixed at six bytes before the code is searched for in the dialog's text.
    ASSERT_EQ(code.size(), 6u);
    bool found = false;
    // Walks the dialog's tree with an explicit stack, since the text may sit at any depth. The
    // visiting order does not matter, because a match is only ever added to the result.
    std::vector<pf::Node*> todo{shown};
    while (!todo.empty()) {
        pf::Node* n = todo.back();
        todo.pop_back();
        if (auto* t = dynamic_cast<pf::ui::Text*>(n))
            found = found || t->string() == "秘密のコードを与えましょう\n\n「" + code + "」";
        for (pf::Node* child : n->children()) todo.push_back(child);
    }
    EXPECT_TRUE(found);
}

// Every shipped skill names an effect the battle knows, with values in that effect's unit.
TEST_F(DeckTest, EveryShippedSkillHasAKnownEffectAndEveryKindARow) {
    std::set<std::string> kinds;
    for (int id = 1; id <= 10; ++id) {
        const SkillTableData row = SkillTableDataManager::getInstance()->getData(id);
        SCOPED_TRACE(id);
        std::string kind = row.effect;
        // Effects of the attack and charge families carry a variable part after the prefix, so
        // each is cut down to its prefix: "attack_" with any ending counts as one kind.
        if (kind.find("attack_") != std::string::npos) kind = "attack_";
        if (kind.find("charge_") != std::string::npos && kind.rfind("change_", 0) != 0) kind = "charge_";
        EXPECT_TRUE((std::set<std::string>{"damage_multiple", "hp_percent", "center", "change_10", "recovery_time",
                                           "attack_", "all_self", "charge_", "stop_time"}
                         .count(kind)));
        // The set drops repeats, so ten rows covering nine kinds means that one kind occurs twice.
        kinds.insert(kind);
        // Levels 1 to 10 must hold a usable value, while 0 and 11, just outside the range, must
        // give 0 and not a neighbouring level's value.
        for (int level = 1; level <= 10; ++level) EXPECT_GE(row.getValue(level), 1.f);
        EXPECT_EQ(row.getValue(0), 0.f);
        EXPECT_EQ(row.getValue(11), 0.f);
    }
    EXPECT_EQ(kinds.size(), 9u);
    EXPECT_EQ(SkillTableDataManager::getInstance()->getData(999).effect, "");
}

}  // namespace
}  // namespace deck_test
