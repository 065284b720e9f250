// Deck skills: refusals, the hitting skills' delayed damage, the centre chain, copies, the
// timers and a running skill across a restart.
#include "Battle/CharaNode.h"
#include "Core/SoundManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SaveStore.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/UserDataManager.h"
#include "app/Stage.h"
#include "base/Trace.h"
#include "deck/DeckFixture.h"
#include "scene/Label.h"
#include "store/KeyValueStore.h"
#include "time/Clock.h"

namespace deck_test {
namespace {

// Drives deck skills through the play scene, either by a tap on a deck slot or by calling
// doSkillEffect directly, and then reads the results from the managers, the enemy data and the
// error label. Charge, running state and tutorial progress are kept outside the scene, so tests
// prepare them before entering or before the tap. Effects that take time are observed by running
// steps, and skill durations by moving the wall clock and then running a step. The helper above
// the fixture returns an empty string both for a missing label and for one without text.
std::string errorText(PlayScene* play) {
    auto* label = dynamic_cast<pf::Label*>(play->childByName("error_label"));
    return label != nullptr ? label->string() : "";
}

// Adds two helpers for tests that fight several enemies in a row: one writes the stage data, which
// has to happen before the scene is entered, and the other drops the scene again.
class SkillTest : public DeckTest {
protected:
    // Enemies with this many hit points at the first stage.
    void enemyHp(const std::string& hp) {
        // All five rows get the same hit points under ids 1 to 5, so the result does not depend on
        // which of these rows supplies the enemy.
        std::vector<battle_test::StageRow> rows(5);
        for (int i = 0; i < 5; ++i) {
            rows[i].id = i + 1;
            rows[i].hp = hp;
        }
        writeStage(1, rows);
    }
    void leave() {
        // An empty scene takes the place of the play scene, and one step runs so the change is
        // carried out before the next pass enters again.
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
};

TEST_F(SkillTest, BeforeTheSkillTutorialATapOnlyShowsTheError) {
    SaveStore::store().setInt("end_tutorial_extra_status_3", 0);
    charge(a);
    PlayScene* play = enter();
    // The charge is read after entering and serves as the baseline, so the later comparison sees
    // only what the tap did.
    const int full = UserDataManager::getInstance()->getCharaData(a).currentSkillCharge;
    play->onTapUseSkill_DeckLayerDelegate(0);
    EXPECT_EQ(errorText(play), "スキルはまだ使用できません\nもう少し敵を倒すと使用できます");
    EXPECT_EQ(UserDataManager::getInstance()->getCharaData(a).currentSkillCharge, full);
    EXPECT_FALSE(UserDataManager::getInstance()->getCharaData(a).useSkill);
}

TEST_F(SkillTest, TimedBattleSkillsAndASecondAllSelfAreRefusedAgainstAnOrdinaryEnemy) {
    struct Case {
        const char* effect;
        std::string error;
    };
    PlayScene* play = enter();
    // A charge of 7 is neither empty nor a likely default, so a refused skill that still spent or
    // reset it would show.
    UserDataManager::getInstance()->setCharaSkillCharge(a, 7);
    // The all-self place is claimed for another id first. The third case then meets an occupied
    // place and must be refused without any message.
    ASSERT_TRUE(PlaySceneDataManager::getInstance()->setSkillAllSelfCharaId(b));
    for (const Case& c : {Case{"recovery_time", "このスキルは\n時間制限のある敵で使用できます"},
                          Case{"stop_time", "このスキルは\n時間制限のある敵で使用できます"}, Case{"all_self", ""}}) {
        SCOPED_TRACE(c.effect);
        // Clears the text of the previous case. Without this, the second case could pass on the
        // first one's identical message, and the third, which expects none, would still find it.
        play->hideError();
        EXPECT_FALSE(play->doSkillEffect(a, c.effect, 10.f));
        EXPECT_EQ(errorText(play), c.error);
        EXPECT_EQ(UserDataManager::getInstance()->getCharaData(a).currentSkillCharge, 7);
        EXPECT_FALSE(UserDataManager::getInstance()->getCharaData(a).useSkill);
        EXPECT_FALSE(PlaySceneDataManager::getInstance()->isSkillStopTime());
    }
}

// Covers two reasons for refusing a tap, an empty charge and a skill that is already running. In
// both, the spotlight must be gone one step later while the stored tutorial status stays at 1, so
// the step is not counted as done.
TEST_F(SkillTest, ARefusedTapUnderTheSkillStepsSpotlightEndsItAndTheStepStaysRunning) {
    SaveStore::store().setInt("end_tutorial_extra_status_3", 1);
    PlayScene* play = enter();
    UserDataManager* user = UserDataManager::getInstance();
    for (const char* refusal : {"charge short", "skill already running"}) {
        SCOPED_TRACE(refusal);
        if (std::string(refusal) == "charge short") {
            user->setCharaSkillCharge(a, 0);
        } else {
            // The skill is charged and started through the user data, so the tap that follows
            // meets a full setup whose only obstacle is that the skill already runs.
            charge(a);
            user->useCharaSkill(a);
            ASSERT_TRUE(user->getCharaData(a).useSkill);
        }
        play->showBlackClipping({}, {});
        ASSERT_NE(play->getCurrentBlackClipping(), nullptr);
        play->onTapUseSkill_DeckLayerDelegate(0);
        steps(1);
        EXPECT_EQ(play->getCurrentBlackClipping(), nullptr);
        EXPECT_EQ(SaveStore::store().getInt("end_tutorial_extra_status_3"), 1);
    }
}

// Fixes the rounding as well as the delay. 30 percent of 1000 leaves 700 and 29 percent leaves
// 710, while half of 1 hit point comes to no damage and leaves 1. A damage multiple of 0 still
// takes 1 point, leaving 999.
TEST_F(SkillTest, HittingSkillsStrikeWhenTheAnimationEnds) {
    struct Case {
        const char* hp;
        const char* effect;
        float value;
        std::string after;
    };
    UserDataManager::getInstance()->setCharaAttackLevel(a, 1);
    for (const Case& c : {Case{"1000", "hp_percent", 30.f, "700"}, Case{"1000", "hp_percent", 29.f, "710"},
                          Case{"1", "hp_percent", 50.f, "1"}, Case{"1000", "damage_multiple", 0.f, "999"}}) {
        SCOPED_TRACE(std::string(c.effect) + " " + c.hp + " " + std::to_string(c.value));
        enemyHp(c.hp);
        // The remembered hit points are zeroed before entering, so a pass does not carry on with
        // what the previous enemy had left. The check before the strike confirms the enemy stands
        // at the row's full value.
        UserDataManager::getInstance()->setCurrentEnemyHp(pf::BigInteger(0));
        PlayScene* play = enter();
        ASSERT_TRUE(play->doSkillEffect(a, c.effect, c.value));
        steps(45);  // 0.75 s: the animation still runs
        EXPECT_EQ(play->getEnemyData().hp.toString(), c.hp);
        // Ten more steps bring the total to 55, about 0.92 s, by which time the strike must have
        // landed.
        steps(10);
        EXPECT_EQ(play->getEnemyData().hp.toString(), c.after);
        EXPECT_EQ(count("sound.effect", "skill.mp3"), 1);
        EXPECT_EQ(UserDataManager::getInstance()->getCharaData(a).currentSkillCharge, 0);
        // The trace is emptied per pass, otherwise the count of one skill sound would become two
        // in the second pass.
        pf::Trace::instance().clear();
        leave();
    }
}

// Damage far above the 5 hit points must stop at exactly 0 and not go negative. The enemy count
// moves on only later, so it is compared after another three seconds.
TEST_F(SkillTest, ADamageMultipleThatReachesZeroKills) {
    enemyHp("5");
    PlayScene* play = enter();
    const int before = UserDataManager::getInstance()->getCurrentEnemyCountInStage();
    ASSERT_TRUE(play->doSkillEffect(a, "damage_multiple", 1000.f));
    seconds(1.0);
    EXPECT_EQ(play->getEnemyData().hp.toString(), "0");
    seconds(3.0);
    EXPECT_EQ(UserDataManager::getInstance()->getCurrentEnemyCountInStage(), before + 1);
}

TEST_F(SkillTest, CenterFiresOnlyTheLivesStandingInTheMiddleAndChangeCopiesThemAll) {
    deckOf(a);
    UserDataManager::getInstance()->setDeck(
        pf::ValueList{pf::Value(a), pf::Value(b), pf::Value(0), pf::Value(0), pf::Value(0)});
    PlayScene* play = enter();
    // Four of these seven cells have both coordinates between 1 and 3: (1, 1), (2, 2), (3, 3) and
    // (1, 3). The corners (0, 0), (4, 4) and (0, 4) must not fire.
    for (const Column cell :
         {Column(0, 0), Column(1, 1), Column(2, 2), Column(3, 3), Column(4, 4), Column(1, 3), Column(0, 4)})
        play->createCharaNode(b, cell);
    ASSERT_TRUE(play->doSkillEffect(a, "center", 0.f));
    EXPECT_EQ(play->getCenterSkillTags().size(), 4u);
    // The tags waiting from the centre skill are emptied by hand, so the second skill is tried
    // without that chain still pending.
    play->getCenterSkillTags().clear();
    ASSERT_TRUE(play->doSkillEffect(a, "change_10", 0.f));
    int copies = 0;
    // The seven lives were created with the other id, so each match counted here is a copy. No
    // step runs in between, which means the change must happen within the call.
    for (CharaNode* life : play->getFieldCharas()) copies += life->getCharaId() == a ? 1 : 0;
    EXPECT_EQ(copies, 7);
}

TEST_F(SkillTest, ADurationSkillRunsItsWholeSecondsAndThenEnds) {
    UserDataManager* user = UserDataManager::getInstance();
    int id = 0;
    // Looks through the owned charas for one whose skill has the wanted effect at skill level 1.
    // The loop does not stop at a hit, so the last match is used, and 0 means none was found.
    for (const pf::Value& v : user->getHasCharaIds()) {
        const CharaData r = user->getCharaData(v.toInt());
        if (SkillTableDataManager::getInstance()->getData(r.skillId).effect == "red_attack_2" && r.skillLevel == 1)
            id = r.charaId;
    }
    ASSERT_NE(id, 0);
    // The fixture's id is replaced by the one found, so the deck, the charge and the checks below
    // all refer to the same chara.
    a = id;
    user->setDeck(pf::ValueList{pf::Value(a), pf::Value(0), pf::Value(0), pf::Value(0), pf::Value(0)});
    // The clock is fixed before the skill starts, so the elapsed time is exactly the difference to
    // the later settings.
    pf::Clock::instance().setWall(1800000000.0);
    PlayScene* play = enter();
    charge(a);
    play->onTapUseSkill_DeckLayerDelegate(0);
    EXPECT_TRUE(user->getCharaData(a).useSkill);
    EXPECT_FLOAT_EQ(PlaySceneDataManager::getInstance()->getSkillAttackRate(ConstEnum::Attribute(1)), 2.f);
    // At 10.5 s the skill must still run, and at 11.0 s it must be over, so a fraction past the
    // tenth second does not end it. Setting the clock is not enough by itself; the step lets the
    // game act on the new time.
    pf::Clock::instance().setWall(1800000010.5);
    steps(1);
    EXPECT_TRUE(user->getCharaData(a).useSkill);
    pf::Clock::instance().setWall(1800000011.0);
    steps(1);
    EXPECT_FALSE(user->getCharaData(a).useSkill);
    EXPECT_EQ(user->getCharaData(a).currentSkillCharge, 0);
    EXPECT_FLOAT_EQ(PlaySceneDataManager::getInstance()->getSkillAttackRate(ConstEnum::Attribute(1)), 1.f);
}

// The skill is started in the user data alone, without a scene. setup() leaves the time stop off,
// and entering the scene 4 s later must switch it on again from the saved running state, with no
// skill sound as for a new use.
TEST_F(SkillTest, ASkillStillRunningAtLaunchGetsItsEffectBackWithoutPayingAgain) {
    UserDataManager* user = UserDataManager::getInstance();
    pf::Clock::instance().setWall(1800000000.0);
    user->useCharaSkill(a);
    // The time-stop checks below only mean something if this chara's skill really has that effect,
    // so the shipped table is verified first.
    ASSERT_EQ(SkillTableDataManager::getInstance()->getData(user->getCharaData(a).skillId).effect, "stop_time");
    PlaySceneDataManager::getInstance()->setup();
    EXPECT_FALSE(PlaySceneDataManager::getInstance()->isSkillStopTime());
    pf::Clock::instance().setWall(1800000004.0);
    enter();
    EXPECT_TRUE(PlaySceneDataManager::getInstance()->isSkillStopTime());
    EXPECT_TRUE(user->getCharaData(a).useSkill);
    EXPECT_EQ(count("sound.effect", "skill.mp3"), 0);
}

}  // namespace
}  // namespace deck_test
