// Attack balls: the damage of a hit, when the balls of a chain leave and land, the chain
// badge, the kill check on the last ball, skill charge, and balls that land too late.
#include "Battle/EnemyStatusNode.h"
#include "Manager/BattleHitRule.h"
#include "Manager/PlaySceneDataManager.h"
#include "app/Stage.h"
#include "audio/Audio.h"
#include "base/Trace.h"
#include "battle/BattleFixture.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace battle_test {
namespace {

TEST(Damage, IsTheWholePartOfTheProductAndAtLeastOne) {
    struct Case {
        float attack, weight, skill, boost, attribute;
        const char* damage;
    };
    const Case cases[] = {
        {100, 1.0f, 1, 1, 0.8f, "80"},             // red against blue
        {100, 1.0f, 1, 2, 0.8f, "160"},            // with the boost
        {100, 1.0f, 1, 1, 1.2f, "120"},            // red against green
        {0, 1.4f, 1, 2, 1.2f, "1"},                // no attack
        {1, 0.6f, 1, 1, 1, "1"},                   // f = 0.6
        {1, 2.9f, 1, 1, 1, "2"},                   // f = 2.9
        {50, 1.3f, 1.5f, 1, 1, "97"},              // 97.5
        {3000000000.f, 1, 1, 1, 1, "3000000000"},  // past 2^31, never negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        EXPECT_EQ(BattleHitRule::damage(c.attack, c.weight, c.skill, c.boost, c.attribute).toString(), c.damage);
    }
}

class DamageTest : public BattleTest {
protected:
    // The same life stands in all 25 cells and all five rows share the hp. Table and deck are
    // written before enter, so that the new scene starts with them.
    PlayScene* fullField(const std::string& hp) {
        std::vector<StageRow> rows(5);
        for (int i = 0; i < 5; ++i) {
            rows[i].id = i + 1;
            rows[i].hp = hp;
        }
        writeStage(1, rows);
        deckOf(firstLife(), firstLife());
        return enter(15);
    }
    void chainOfRow(int row, int lives) {
        touch(0, 1, cellPoint(row, 0));
        for (int i = 0; i < 5; ++i) touch(1, 1, cellPoint(row, 0));
        for (int l = 1; l < lives; ++l) touch(1, 1, cellPoint(row, l));
        touch(2, 1, cellPoint(row, lives - 1));
    }
    // Each level below the given node puts one more "badge " in front. A label directly in the
    // container reads "5", one inside a ball reads "badge 5", so the two can be told apart.
    static std::vector<std::string> labelsIn(pf::Node* node) {
        std::vector<std::string> out;
        for (pf::Node* c : node->children()) {
            if (auto* l = dynamic_cast<pf::Label*>(c)) out.push_back(l->string());
            for (const std::string& s : labelsIn(c)) out.push_back("badge " + s);
        }
        return out;
    }
};

TEST_F(DamageTest, AChainOfFiveLeavesATenthOfASecondApartAndOnlyItsLastBallChecksTheKill) {
    PlayScene* play = fullField("1");
    chainOfRow(4, 5);
    steps(1);  // the frame that fires the queue; the first ball leaves on the next one
    steps(3);
    std::vector<int> vanished;
    for (int i = 0; i < 5; ++i) {
        vanished.push_back(effects("vivane_vanish.mp3"));
        steps(6);
    }
    EXPECT_EQ(vanished, std::vector<int>({1, 2, 3, 4, 5}));
    // Only the fifth ball shows the count, above its start.
    int badges = 0;
    for (const std::string& s : labelsIn(play->getAttackContainer())) badges += s == "badge 5";
    EXPECT_EQ(badges, 1);
    // The first ball brings the enemy to 0 at about 1 s; the kill waits for the fifth.
    seconds(0.5);
    EXPECT_EQ(play->getEnemyData().hp, pf::BigInteger(0));
    EXPECT_EQ(play->getEnemyChangeState(), 0);
    EXPECT_EQ(count("battle.kill", ""), 0);
    seconds(0.4);
    EXPECT_EQ(play->getEnemyChangeState(), 2);
    EXPECT_EQ(count("battle.kill", ""), 1);
}

TEST_F(DamageTest, AHitTakesItsDamageDownToZeroAndEmptiesTheBar) {
    PlayScene* play = fullField("5");
    const CharaData life = UserDataManager::getInstance()->getCharaData(firstLife());
    // An attack of 7 leaves room for a weak attribute: 7 * 0.8 = 5.6 is cut to 5, which still
    // empties 5 hp.
    ASSERT_GE(life.attack, 7) << "the first life hits for more than the enemy has";
    tapAt(cellPoint(0, 0));
    seconds(1.2);
    EXPECT_EQ(play->getEnemyData().hp, pf::BigInteger(0));
    pf::Node* status = play->childByName("enemy_status_node");
    EXPECT_FLOAT_EQ(dynamic_cast<pf::ui::LoadingBar*>(status->childByName("loading_bar"))->percent(), 0.f);
    EXPECT_EQ(dynamic_cast<pf::ui::Text*>(status->childByName("hp_text"))->string(), "0");
    EXPECT_EQ(effects("coin.mp3"), 1);
}

TEST_F(DamageTest, ALifeChargesItsSkillOnEveryHitUnlessItsSkillRuns) {
    struct Case {
        bool using_;
        int gained;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.using_);
        UserDataManager* user = UserDataManager::getInstance();
        // Charge and running skill live in the user data, which both rounds share, so each round
        // puts them back first.
        user->stopCharaSkill(firstLife());
        user->setCharaSkillCharge(firstLife(), 0);
        if (c.using_) user->useCharaSkill(firstLife());
        fullField("100000");
        tapAt(cellPoint(0, 0));
        seconds(1.2);
        EXPECT_EQ(user->getCharaData(firstLife()).currentSkillCharge, c.gained);
        // An empty scene takes the battle off the stage, so that the next round can enter a new
        // one.
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(DamageTest, AnAutoAttackBallHasNoBadgeAndChecksTheKill) {
    PlaySceneDataManager::getInstance()->setUseSuicide(true);
    PlayScene* play = fullField("1");
    const int left = lifeAt(0, 0)->getSuicideCount();
    // Stops one frame short of the end, when all 25 lives must still stand; the next frame takes
    // them all.
    steps(left - 1);
    EXPECT_EQ(play->getFieldCharas().size(), 25u);
    steps(1);
    EXPECT_EQ(play->getFieldCharas().size(), 0u) << "every life ran out in the same frame";
    EXPECT_TRUE(labelsIn(play->getAttackContainer()).empty());
    seconds(1.1);
    // All 25 balls fly at an enemy with 1 hp, yet the kill must be recorded once.
    EXPECT_EQ(count("battle.kill", ""), 1);
}

TEST_F(DamageTest, BallsLandingWhileTheEnemyIsBeingChangedDoNothing) {
    place(1, 1, 9);
    PlayScene* play = fullField("1");
    tapAt(cellPoint(0, 0));
    // The second ball follows six frames behind the first, so it arrives when the first has
    // already killed the enemy.
    steps(6);
    tapAt(cellPoint(0, 1));
    seconds(1.0);
    EXPECT_EQ(play->getEnemyChangeState(), 2);
    // Read after the first ball has landed, so its charge is already in; growth from here on could
    // come only from the second.
    const int charge = UserDataManager::getInstance()->getCharaData(firstLife()).currentSkillCharge;
    seconds(0.2);
    EXPECT_EQ(UserDataManager::getInstance()->getCharaData(firstLife()).currentSkillCharge, charge);
    EXPECT_EQ(count("battle.kill", ""), 1);
}

TEST_F(DamageTest, ALifeFiredWhileNoEnemyIsFoughtMakesNoBall) {
    place(1, 1, 9);
    PlayScene* play = fullField("1");
    tapAt(cellPoint(0, 0));
    seconds(1.1);
    ASSERT_EQ(play->getEnemyChangeState(), 2);
    const int vanished = effects("vivane_vanish.mp3");
    tapAt(cellPoint(1, 0));
    steps(2);
    EXPECT_EQ(effects("vivane_vanish.mp3"), vanished + 1) << "the life is spent";
    int balls = 0;
    // Balls are told by their image, so other sprites or labels in the container don't count.
    for (pf::Node* c : play->getAttackContainer()->children())
        if (auto* s = dynamic_cast<pf::Sprite*>(c)) balls += s->imageName() == "play_ball.png";
    EXPECT_EQ(balls, 0);
}

}  // namespace
}  // namespace battle_test
