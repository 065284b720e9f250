// The field: taps and traced chains, dimming, the chain weight, hops and spawning.
#include "Manager/PlaySceneDataManager.h"
#include "app/Stage.h"
#include "battle/BattleFixture.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "time/Random.h"

namespace battle_test {
namespace {

// Sends touches to the battle field and checks which lives are chained and which are fired. A
// touch resting on one life is a tap up to its fourth move and a trace from the fifth; a trace
// takes in lives of the same kind as its head. Ending a touch puts its lives into the attack
// queue, and the next frame takes them off the field, so the tests read the queue before a frame
// passes. Spawning, hops and the chain weight are tested by calling the screen or a life directly.
enum Phase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// Offers two starting fields. full() holds a single kind, so its lives can all be chained, and it
// enters the screen itself. twoKinds() only stores a layout and a deck, so it has to run before
// enter().
class FieldTest : public BattleTest {
protected:
    // Row 4 alternates the first life (even lines) and a second kind (odd lines); the rest
    // of the field holds the first life.
    void twoKinds() {
        // Index 1 requires a player who owns at least two lives. The second kind ends up in two of
        // the 25 cells, (4, 1) and (4, 3).
        second_ = UserDataManager::getInstance()->getHasCharaIds()[1].toInt();
        deckOf(firstLife(), firstLife());
        pf::ValueDict field;
        for (int r = 0; r < 5; ++r)
            for (int l = 0; l < 5; ++l)
                field[PlaySceneDataManager::getFieldCharaIdKey(Column(r, l))] =
                    pf::Value(r == 4 && l % 2 == 1 ? second_ : firstLife());
        PlaySceneDataManager::getInstance()->setFieldCharaIds(field);
    }
    PlayScene* full() {
        deckOf(firstLife(), firstLife());
        return enter(15);
    }
    // Five moves on the same spot: the touch becomes a trace.
    void wiggle(const pf::Point& at) {
        for (int i = 0; i < 5; ++i) touch(Moved, 1, at);
    }
    // Gives the queued lives as row * 10 + line in queue order, so (3, 1) becomes 31; lines stay
    // below 5, so two cells never share a number. The tags are looked up among the lives on the
    // field, and a life that has already left adds nothing.
    std::vector<int> queuedCells(PlayScene* play) const {
        std::vector<int> out;
        for (int tag : play->getAttackQueue())
            for (CharaNode* life : play->getFieldCharas())
                if (life->tag() == tag)
                    out.push_back(life->getCurrentColumn().row * 10 + life->getCurrentColumn().line);
        return out;
    }
    // Stays 0, the id that stands for an empty cell, until twoKinds() fills it.
    int second_ = 0;
};

TEST_F(FieldTest, ATapFiresTheOneLifeUnderTheFinger) {
    PlayScene* play = full();
    tapAt(cellPoint(3, 1));
    EXPECT_EQ(queuedCells(play), std::vector<int>({31}));
    // A queued life is marked dead at once but stays on the field until the next frame, when the
    // count falls from 25 to 24.
    EXPECT_TRUE(lifeAt(3, 1)->getDeath());
    steps(1);
    EXPECT_EQ(play->getFieldCharas().size(), 24u);
    EXPECT_TRUE(play->getAttackQueue().empty());
}

TEST_F(FieldTest, GoingBackOverTheSecondToLastLifeDropsTheLastOne) {
    PlayScene* play = full();
    touch(Began, 1, cellPoint(4, 0));
    // Turns the touch into a trace before it leaves the first cell.
    wiggle(cellPoint(4, 0));
    touch(Moved, 1, cellPoint(4, 1));
    touch(Moved, 1, cellPoint(4, 2));
    // The chain is now 40, 41, 42. Returning to 41, the second to last, takes 42 off again, and
    // all signs of its selection must go with it.
    touch(Moved, 1, cellPoint(4, 1));
    CharaNode* c = lifeAt(4, 2);
    EXPECT_FALSE(c->getSelect());
    EXPECT_EQ(c->getBodySprite()->opacity(), 255);
    EXPECT_EQ(c->childByTag(CharaNode::kTagChainWeight), nullptr);
    touch(Ended, 1, cellPoint(4, 1));
    EXPECT_EQ(queuedCells(play), std::vector<int>({40, 41}));
    EXPECT_FALSE(c->getDeath());
}

TEST_F(FieldTest, ATraceThatEndsOnOneLifeFiresNothingButTheSameTapBeforeTheFifthMoveFiresIt) {
    struct Case {
        int moves;
        size_t fired;
    };
    // The two cases sit on either side of the limit: the fifth move makes a trace, and a trace
    // needs more than one life to fire; with four moves it is still a tap, which fires its one
    // life.
    for (const Case k : {Case{5, 0u}, Case{4, 1u}}) {
        SCOPED_TRACE(k.moves);
        PlayScene* play = full();
        touch(Began, 1, cellPoint(0, 0));
        for (int i = 0; i < k.moves; ++i) touch(Moved, 1, cellPoint(0, 0));
        touch(Ended, 1, cellPoint(0, 0));
        EXPECT_EQ(play->getAttackQueue().size(), k.fired);
        // No frame has passed since the touch ended, so a fired life can still be found in its
        // cell.
        EXPECT_EQ(lifeAt(0, 0)->getDeath(), k.fired == 1);
        EXPECT_EQ(lifeAt(0, 0)->getSelect(), k.fired == 1) << "a trace left with one life lets it go";
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(FieldTest, ADragBegunOnEmptyGroundTakesTheFirstLifeCrossedAsItsHead) {
    twoKinds();
    PlayScene* play = enter(15);
    touch(Began, 1, pf::Point(320, 900));
    touch(Moved, 1, cellPoint(4, 1));  // the second kind: the head
    touch(Moved, 1, cellPoint(4, 2));  // another kind: skipped
    touch(Moved, 1, cellPoint(4, 3));
    ASSERT_EQ(play->getSelectedCharas().size(), 2u);
    EXPECT_EQ(play->getSelectedCharas()[0]->getCharaId(), second_);
    EXPECT_EQ(play->getSelectedCharas()[1]->getCurrentColumn().line, 3);
    touch(Ended, 1, cellPoint(4, 3));
    EXPECT_EQ(queuedCells(play), std::vector<int>({41, 43}));
}

TEST_F(FieldTest, OtherKindsAreGreyWhileATraceRunsAndWhiteAgainAfterEndOrCancel) {
    for (int last : {Ended, Cancelled}) {
        SCOPED_TRACE(last);
        // Stored again for each pass, so that the second one does not depend on the layout the
        // first screen left behind.
        twoKinds();
        PlayScene* play = enter(15);
        touch(Began, 1, cellPoint(4, 0));
        EXPECT_EQ(lifeAt(4, 1)->color(), pf::Rgb(255, 255, 255)) << "a tap does not dim";
        wiggle(cellPoint(4, 0));
        EXPECT_EQ(lifeAt(4, 1)->color(), pf::Rgb(0x77, 0x77, 0x77));
        // This life is of the same kind as the head at (4, 0) and could still join, so it keeps
        // its colour.
        EXPECT_EQ(lifeAt(3, 1)->color(), pf::Rgb(255, 255, 255));
        touch(last, 1, cellPoint(4, 0));
        for (CharaNode* life : play->getFieldCharas()) EXPECT_EQ(life->color(), pf::Rgb(255, 255, 255));
        EXPECT_TRUE(play->getAttackQueue().empty());
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(FieldTest, AFingerTheDeviceTakesAwayEndsTheChainAndTheNextTapFires) {
    // A held finger, then the app leaves the foreground: the device cancels the touch.
    PlayScene* play = full();
    touch(Began, 1, cellPoint(2, 0));
    wiggle(cellPoint(2, 0));
    ASSERT_EQ(play->getSelectedCharas().size(), 1u);
    // Goes through the stage, as a cancel by the device does, instead of sending a phase to the
    // screen by hand.
    pf::Stage::instance().cancelTouches();
    EXPECT_TRUE(play->getSelectedCharas().empty());
    EXPECT_FALSE(lifeAt(2, 0)->getSelect());
    EXPECT_TRUE(play->getAttackQueue().empty());
    // Would fire nothing if the cancelled finger were still held as the owner of the chain.
    tapAt(cellPoint(3, 1), 1);
    EXPECT_EQ(queuedCells(play), std::vector<int>({31}));
}

TEST_F(FieldTest, ALifeSpawnedDuringATraceOfAnotherKindComesGrey) {
    twoKinds();
    PlayScene* play = enter(15);
    // The touch has only begun and nothing on the field is dimmed yet, but a spawned life is
    // already compared with the kind of the held head.
    touch(Began, 1, cellPoint(4, 1));
    // The cell is occupied; createCharaNode() puts the life there all the same and appends it to
    // the list, so back() is the new one.
    play->createCharaNode(firstLife(), Column(4, 1));
    EXPECT_EQ(play->getFieldCharas().back()->color(), pf::Rgb(0x77, 0x77, 0x77));
    play->createCharaNode(second_, Column(4, 1));
    EXPECT_EQ(play->getFieldCharas().back()->color(), pf::Rgb(255, 255, 255));
}

TEST_F(FieldTest, ASecondFingerNeverJoinsTheChain) {
    PlayScene* play = full();
    touch(Began, 1, cellPoint(2, 0));
    touch(Began, 2, cellPoint(2, 3));
    touch(Moved, 2, cellPoint(2, 4));
    touch(Ended, 2, cellPoint(2, 4));
    // Finger 2 began, moved and ended over lives of the right kind, yet the chain still holds just
    // the life of finger 1.
    EXPECT_EQ(play->getSelectedCharas().size(), 1u);
    EXPECT_TRUE(play->getAttackQueue().empty());
    touch(Ended, 1, cellPoint(2, 0));
    EXPECT_EQ(queuedCells(play), std::vector<int>({20}));
}

TEST_F(FieldTest, TheChainWeightShowsOnlyAboveOne) {
    PlayScene* play = full();
    CharaNode* life = lifeAt(1, 1);
    struct Case {
        float weight;
        const char* text;
    };
    // The same life is selected again and again, so the case of 1.0 also proves that the label
    // left by 1.5 is removed. 2.25 is exact in binary, and its tie is rounded to the even digit,
    // giving 2.2 and not 2.3.
    for (const Case c : {Case{1.5f, "×1.5"}, Case{1.0f, nullptr}, Case{0.5f, nullptr}, Case{2.25f, "×2.2"}}) {
        life->select(c.weight);
        auto* label = dynamic_cast<pf::Label*>(life->childByTag(CharaNode::kTagChainWeight));
        if (c.text == nullptr) {
            EXPECT_EQ(label, nullptr);
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->string(), c.text);
        }
        // The body is dimmed with or without a label; the weight does not matter for it.
        EXPECT_EQ(life->getBodySprite()->opacity(), 100);
    }
    life->deselect();
    EXPECT_EQ(life->childByTag(CharaNode::kTagChainWeight), nullptr);
    EXPECT_EQ(life->getBodySprite()->opacity(), 255);
    (void)play;
}

TEST_F(FieldTest, ALifeHopsOnceEveryPeriodOfSeventyToTwoHundredFrames) {
    enter();
    // The period differs from life to life, so several are made to check the range.
    for (int i = 0; i < 20; ++i) {
        CharaNode* life = CharaNode::create(firstLife(), ConstEnum::CharaGrade(1), ConstEnum::Attribute::Red);
        ASSERT_NE(life, nullptr);
        const int period = life->getActionTurnFrames();
        ASSERT_GE(period, 70);
        ASSERT_LE(period, 200);
        for (int pass = 0; pass < 2; ++pass) {
            // Each call counts as one frame: a period of 70 gives 69 times false and then true.
            // The second pass shows that the count starts again after a hop.
            for (int f = 1; f < period; ++f) ASSERT_FALSE(life->canActionTurn());
            ASSERT_TRUE(life->canActionTurn());
        }
    }
}

TEST_F(FieldTest, ASpawnOnAnEmptyDeckSlotIsSpentWithoutALife) {
    PlayScene* play = enter();
    const size_t before = play->getFieldCharas().size();
    // The cell is drawn before the deck slot, so the script has to keep this order.
    pf::Random::system().script({0, 1});  // the first free cell, deck slot 1 (empty)
    // True means that the spawn was used up, not that a life appeared; the unchanged count below
    // shows the difference.
    EXPECT_TRUE(play->addCharaNode());
    EXPECT_EQ(play->getFieldCharas().size(), before);
    pf::Random::system().script({0, 0});  // deck slot 0
    EXPECT_TRUE(play->addCharaNode());
    EXPECT_EQ(play->getFieldCharas().size(), before + 1);
}

TEST_F(FieldTest, ACharaWithoutPicturesIsNotMade) {
    EXPECT_EQ(CharaNode::create(9999, ConstEnum::CharaGrade(1), ConstEnum::Attribute::Red), nullptr);
    PlayScene* play = enter();
    const size_t before = play->getFieldCharas().size();
    play->createCharaNode(9999, Column(0, 0));
    EXPECT_EQ(play->getFieldCharas().size(), before);
    // The cell must not be marked as taken when no life could be made, or it would stay blocked
    // with nothing in it.
    EXPECT_TRUE(play->getCanUseColumn(Column(0, 0)));
}

}  // namespace
}  // namespace battle_test
