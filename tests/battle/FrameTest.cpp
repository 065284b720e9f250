// The battle screen's frame: what it loads, where the player stands on entry, the order of
// the per-frame step and what leaving saves.
#include "Framework/SimpleModalLayer.h"
#include "Manager/GodDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/SkillTableDataManager.h"
#include "Manager/StageTableDataManager.h"
#include "app/Device.h"
#include "app/Stage.h"
#include "audio/Audio.h"
#include "base/Trace.h"
#include "battle/BattleFixture.h"
#include "events/Events.h"
#include "files/Files.h"
#include "store/KeyValueStore.h"
#include "time/Clock.h"

namespace battle_test {
namespace {

// Follows the battle screen from entry to leaving and checks what it reads, counts, writes and
// saves on the way. Saved data, ability levels and the deck are set first, because enter() builds
// the screen from them; then frames or seconds are stepped. Leaving is done by replacing the scene
// and stepping, which triggers the unloading and the saving. Loops over cases leave the screen the
// same way, so that each case enters a new one.
TEST_F(BattleTest, EntryPreloadsElevenEffectsInOrderAndLeavingUnloadsThem) {
    enter();
    const std::vector<std::string> expected = {
        "connect.mp3",       "attack_0.mp3", "attack_1.mp3",    "attack_2.mp3",      "attack_3.mp3", "attack_4.mp3",
        "vivane_vanish.mp3", "skill.mp3",    "boss_battle.mp3", "boss_crushing.mp3", "deck_drag.mp3"};
    std::vector<std::string> preloaded;
    for (const std::string& t : texts("sound.preload")) preloaded.push_back(t);
    ASSERT_GE(preloaded.size(), 11u);
    // Only the first eleven are compared, since other code may preload more after them.
    EXPECT_EQ(std::vector<std::string>(preloaded.begin(), preloaded.begin() + 11), expected);
    EXPECT_EQ(count("sound.music", "play play.mp3"), 1);
    // Drops the entries of the entry, so that the traces read below belong to leaving.
    pf::Trace::instance().clear();
    pf::Stage::instance().replaceScene(pf::Scene::create());
    steps(2);
    // The whole list is compared, so an effect unloaded twice or one the screen did not load
    // itself would fail.
    EXPECT_EQ(texts("sound.unload"), expected);
}

TEST_F(BattleTest, SpawnIntervalFollowsGodAbilityOne) {
    struct Case {
        int level;
        int interval;
    };
    // Each level takes one frame off the 20: level 1 gives 19 and level 10 gives 10. The level is
    // set before enter(), so the new screen has it from its first frame.
    for (const Case c : {Case{0, 20}, Case{1, 19}, Case{10, 10}}) {
        SCOPED_TRACE(c.level);
        GodDataManager::getInstance()->setAbilityLevel(ConstEnum::GodAbilityType(1), c.level);
        PlayScene* play = enter();
        EXPECT_EQ(play->getSpawnInterval(), c.interval);
        // The counter runs from the first frame and starts again at the interval.
        EXPECT_EQ(play->getSpawnCounter(), 0);
        // With an interval of 19 the counter reads 18 after 18 frames and is back at 0 after the
        // nineteenth.
        steps(c.interval - 1);
        EXPECT_EQ(play->getSpawnCounter(), c.interval - 1);
        steps(1);
        EXPECT_EQ(play->getSpawnCounter(), 0);
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(BattleTest, EnteringAtTheTenthEnemyPutsTheBossBehindItsButton) {
    struct Case {
        int count;
        bool lost;
    };
    // 20 and 10 are tenth enemies, where the boss is due; 21 is the first of the next ten and gets
    // no button.
    for (const Case c : {Case{20, true}, Case{21, false}, Case{10, true}}) {
        SCOPED_TRACE(c.count);
        // Rounds up to the sub-stage: 20 gives 2, while 21 gives 2 + 1 = 3.
        place(1, c.count / 10 + (c.count % 10 ? 1 : 0), c.count);
        // Starts from the opposite of the expected value, so entry has to write the flag in both
        // directions; a value merely left alone would fail.
        PlaySceneDataManager::getInstance()->setIsLoseBoss(!c.lost);
        pf::Trace::instance().clear();
        PlayScene* play = enter(2);
        EXPECT_EQ(PlaySceneDataManager::getInstance()->isLoseBoss(), c.lost);
        EXPECT_EQ(play->getEnemyData().type, ConstEnum::EnemyType::Normal);
        EXPECT_EQ(play->childByName("btn_boss")->isVisible(), c.lost);
        // The boss waits behind the button and is not brought out, so its sound must stay silent.
        EXPECT_EQ(count("sound.effect", "boss_battle.mp3"), 0);
        EXPECT_EQ(play->getEnemyChangeState(), 0);
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(BattleTest, AFullFieldStopsTheSpawnCounterAndALayoutIsWrittenOnlyInFramesThatChangedIt) {
    deckOf(firstLife(), firstLife());
    PlayScene* play = enter(15);
    ASSERT_EQ(play->getFieldCharas().size(), 25u);
    const std::string layout = PlaySceneDataManager::getSaveFilePath("ruiawa", "sdic", false);
    // A token of the layout file taken now and compared later shows whether the file was written
    // in between.
    const pf::ChangeToken before = pf::Files::instance().changeToken(layout);
    steps(60);
    // 60 frames are several times the longest interval of 20, so a counter that still ran would
    // very likely be caught above 0.
    EXPECT_EQ(play->getSpawnCounter(), 0);
    EXPECT_TRUE(pf::Files::instance().changeToken(layout) == before) << "no life fired or placed";
    // One tap: the life fires in the next frame and the layout is written then.
    tapAt(cellPoint(2, 2));
    EXPECT_TRUE(pf::Files::instance().changeToken(layout) == before);
    steps(1);
    EXPECT_FALSE(pf::Files::instance().changeToken(layout) == before);
    EXPECT_EQ(play->getFieldCharas().size(), 24u);
    // 0 is the id of an empty cell.
    EXPECT_EQ(PlaySceneDataManager::getInstance()->getFieldCharaId(Column(2, 2)), 0);
    // The freed cell takes a life only after its old one has faded (0.2 s), at the next spawn.
    steps(5);
    // Six frames after the tap are 0.1 s, so the old life is still fading and its cell cannot be
    // filled yet.
    EXPECT_EQ(play->getFieldCharas().size(), 24u);
}

TEST_F(BattleTest, ACenterSkillFrameNeitherAutoAttacksNorHops) {
    PlaySceneDataManager::getInstance()->setUseSuicide(true);
    deckOf(firstLife(), firstLife());
    PlayScene* play = enter();
    CharaNode* life = lifeAt(0, 0);
    ASSERT_NE(life, nullptr);
    // The watched life and the one that fires are in different cells, so the first is still on the
    // field when its count is read again.
    const int suicideLeft = life->getSuicideCount();
    // Queues a centre skill by hand. The frame that handles it skips the countdown to the
    // automatic attack, and the frame after it goes on counting by one.
    play->getCenterSkillTags().push_back(lifeAt(4, 4)->tag());
    steps(1);
    EXPECT_EQ(life->getSuicideCount(), suicideLeft);
    steps(1);
    EXPECT_EQ(life->getSuicideCount(), suicideLeft - 1);
    EXPECT_EQ(play->getFieldCharas().size(), 24u);
}

TEST_F(BattleTest, LeavingSavesTheEnemyAndThePlayTimeAndLetsTheScreenSleep) {
    PlaySceneDataManager::getInstance()->setUseSuicide(true);
    place(1, 1, 3);
    enter(2);
    EXPECT_TRUE(pf::Device::instance().screenKeptOn());
    tapAt(cellPoint(0, 0));
    PlayScene* play = screen();
    // A half-beaten ordinary enemy.
    ASSERT_EQ(play->getEnemyData().maxHp, pf::BigInteger(5));
    pf::Stage::instance().replaceScene(pf::Scene::create());
    steps(1);
    // Entry keeps the screen on, so leaving has to release it, or the device would stay awake
    // outside the battle.
    EXPECT_FALSE(pf::Device::instance().screenKeptOn());
    EXPECT_GT(PlaySceneDataManager::getInstance()->getLastPlayTime(), 0);
    EXPECT_EQ(UserDataManager::getInstance()->getCurrentEnemyHp(), pf::BigInteger(5));
}

TEST_F(BattleTest, SavedHitPointsAreReadOnceClampedAndNeverGivenToALaterEnemy) {
    struct Case {
        const char* saved;
        const char* shown;
    };
    // A saved value counts from 1 up to the maximum of 5: 3 is taken as it is and 999 is cut to 5.
    // Zero, negative values and text that is no number give a full enemy.
    for (const Case c : {Case{"3", "3"}, Case{"999", "5"}, Case{"0", "5"}, Case{"-4", "5"}, Case{"abc", "5"}}) {
        SCOPED_TRACE(c.saved);
        // Written to the store as raw text, so that a value like "abc" can be tried as well.
        pf::KeyValueStore::instance().setString("current_enemy_hp", c.saved);
        PlayScene* play = enter();
        EXPECT_EQ(play->getEnemyData().hp.toString(), c.shown);
        EXPECT_EQ(play->getEnemyData().maxHp, pf::BigInteger(5));
        pf::Stage::instance().replaceScene(pf::Scene::create());
        steps(1);
    }
}

TEST_F(BattleTest, AnOrdinaryEnemyIsSavedWhenTheAppGoesToTheBackground) {
    pf::KeyValueStore::instance().setString("current_enemy_hp", "2");
    enter();
    EXPECT_EQ(UserDataManager::getInstance()->getCurrentEnemyHp(), pf::BigInteger(2));
    // The listeners run within the dispatch, so the saved value is checked without stepping a
    // frame. Nothing has hit the enemy, so 2 is what must be stored.
    pf::Stage::instance().events().dispatch(ConstNotification::DID_ENTER_BACKGROUND);
    EXPECT_EQ(UserDataManager::getInstance()->getCurrentEnemyHp(), pf::BigInteger(2));
}

TEST_F(BattleTest, ADamagedLayoutPlacesOnlyOwnedLives) {
    pf::ValueDict field;
    // Keys are row and line joined by a dash. A bad entry is skipped by itself and does not spoil
    // the good one beside it.
    field["0-0"] = pf::Value(firstLife());
    field["0-1"] = pf::Value(9999);   // not a life
    field["0-2"] = pf::Value("abc");  // not a number
    field["0-3"] = pf::Value(72);     // a life the player does not own
    PlaySceneDataManager::getInstance()->setFieldCharaIds(field);
    PlayScene* play = enter();
    ASSERT_EQ(play->getFieldCharas().size(), 1u);
    EXPECT_EQ(play->getFieldCharas()[0]->getCharaId(), firstLife());
}

TEST_F(BattleTest, AStageRowThatIsNotThereIsADataErrorThatLeadsToTheStageSelect) {
    // Enemy 81 does belong to sub-stage 9, so the position agrees with itself and it is the stage
    // table that has no row for it.
    place(1, 9, 81);
    pf::KeyValueStore::instance().setString("current_enemy_hp", "4");
    PlayScene* play = enter(2);
    EXPECT_TRUE(play->hasDataError());
    EXPECT_EQ(count("battle.data_error", "stage 1, sub-stage 9"), 1);
    // The fight must not start with an enemy made from a missing row.
    EXPECT_EQ(play->getEnemyContainer()->childCount(), 0u);
    SimpleModalLayer* dialog = nullptr;
    for (pf::Node* c : play->children())
        if (auto* d = dynamic_cast<SimpleModalLayer*>(c)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    dialog->onOk();
    steps(2);
    EXPECT_EQ(count("battle.leave", "StageSelectScene(Mode::Continue)"), 1);
    // Leaving usually saves the hit points of the standing enemy. After a data error there is
    // none, so that save must not overwrite the 4.
    EXPECT_EQ(UserDataManager::getInstance()->getCurrentEnemyHp(), pf::BigInteger(4)) << "nothing saved changes";
}

TEST_F(BattleTest, AnEnemyThatCannotBeMadeIsADataErrorAndNoZeroHitPointEnemyIsFought) {
    PlayScene* play = enter();
    const StageTableData row = StageTableDataManager::getInstance()->getData(1, 1);
    EXPECT_FALSE(play->_showEnemyNode(row, 91, 2));  // no such picture
    EXPECT_TRUE(play->hasDataError());
    EXPECT_EQ(count("battle.data_error", "enemy91"), 1);
    // The change never completes, so the screen stays in state 1 and there is nothing to fight.
    EXPECT_EQ(play->getEnemyChangeState(), 1);
}

TEST_F(BattleTest, ASkillEndsOnTheSecondAfterItsDurationInWholeSeconds) {
    UserDataManager* user = UserDataManager::getInstance();
    const CharaData life = user->getCharaData(firstLife());
    // The duration depends on the skill and on its level, so it is looked up instead of being
    // written here.
    const float d = SkillTableDataManager::getInstance()->getData(life.skillId).getValue(life.skillLevel);
    ASSERT_GT(d, 1.f);
    enter();
    user->useCharaSkill(firstLife());
    PlaySceneDataManager::getInstance()->addSkillStopTime(firstLife());
    // The cast drops the fraction: a duration of 5.5 s waits 5 s, with the skill still in use, and
    // one more second must end it.
    seconds(static_cast<int>(d));
    EXPECT_TRUE(user->getCharaData(firstLife()).useSkill) << "no time left yet";
    seconds(1.0);
    EXPECT_FALSE(user->getCharaData(firstLife()).useSkill);
    // The end of the skill has to release the clock as well, otherwise the time of a boss would
    // stand still for good.
    EXPECT_FALSE(PlaySceneDataManager::getInstance()->isSkillStopTime());
}

}  // namespace
}  // namespace battle_test
