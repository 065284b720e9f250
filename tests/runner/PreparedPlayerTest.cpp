// The runner's prepared player: a description written through the managers reads back
// the same after a restart, whatever the order of its lines; a bad line is refused with
// its number and nothing else is guessed.
#include <gtest/gtest.h>

#include "Manager/EdenSceneDataManager.h"
#include "Manager/GodDataManager.h"
#include "Manager/LevelUpDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/StoryDataManager.h"
#include "Manager/TreeDataManager.h"
#include "Manager/TutorialManager.h"
#include "Manager/UserDataKey.h"
#include "PreparedPlayer.h"
#include "base/Home.h"
#include "base/Trace.h"
#include "player_state/PlayerStateFixture.h"
#include "support/StoreFile.h"
#include "testing/Hooks.h"

namespace {

using ConstEnum::CurrencyType;
using ConstEnum::GachaTicketType;
using ConstEnum::Tsumi;

// Feeds player descriptions to PreparedPlayer and checks what the managers and the store file hold
// afterwards. Text goes through prepare(), which parses it and then applies it, and hands back an
// error that starts with the stage that refused it. One test reads a full player back through the
// managers after a restart, one compares the store file at its first commit with the finished
// file, and one runs refused texts, emptying the store and renewing the managers after each.
class PreparedPlayerTest : public player_test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // Gives the story table a story 4, which the story_read lines below refer to. No story 5
        // is written, and the last refused case relies on that.
        player_test::writeTable("s4",
                                "{\"name\":\"\",\"chara_id\":0,\"text\":\"a\",\"is_left\":0,\"bg\":1,"
                                "\"chara_animation_id\":0}");
    }
    // Parse and write; "" when both went through, else the error.
    std::string prepare(const std::string& text) {
        ardelane::PreparedPlayer player;
        std::string error;
        // A text that does not parse never reaches apply, so nothing is written for it. The prefix
        // lets the cases below tell a fault in the text itself from one found against the player.
        if (!player.parse(text, error)) return "parse: " + error;
        if (!player.apply(error)) return "apply: " + error;
        return "";
    }
};

TEST_F(PreparedPlayerTest, ADescribedPlayerReadsBackThroughTheManagers) {
    // Taken before the writing, as the base for each now-DURATION in the text: now-10m must read
    // back as start - 600, now-2h as start - 7200.
    const int64_t start = now();
    // Coins above the level-1 cap of 1000 come first: they are written after the lives
    // whose five level-ups make god level 2 (cap 5000).
    ASSERT_EQ(prepare("coins 4000   # needs god level 2\n"
                      "route 12\n"
                      "extra.5 done\n"
                      "extra.6 doing\n"
                      "story_skip yes\n"
                      "story_read 4\n"
                      "life.11 4 attack=3 charge=7\n"
                      "life.21 3\n"
                      "life.12 1 skill=now-5s\n"
                      "god_level 2\n"
                      "deck 21 0 11 0 0\n"
                      "field 11\n"
                      "field.2 21 0 21 0 11\n"
                      "apples 120\n"
                      "diamonds 33\n"
                      "crystals 2000000000\n"
                      "cards.gold 1\n"
                      "cards.silver 2\n"
                      "cards.bronze 3\n"
                      "medals 4\n"
                      "rare_medals 5\n"
                      "sins 3 1\n"
                      "cleared 3\n"
                      "sin 1\n"
                      "stage 2\n"
                      "sub_stage 10\n"
                      "enemy_count 95\n"
                      "enemy_hp 123456789012345678901234567890\n"
                      "farm_level 2\n"
                      "fridge_construction building now-10m\n"
                      "trainer_construction built 1768000000\n"
                      "tree.1 now-2h\n"
                      "machine.0 working 21 now-30m\n"
                      "machine.1 empty\n"
                      "machine.2 done 11 now-1d\n"
                      "ability.4 7\n"
                      "roulette_level 3\n"
                      "roulette_spun now-1m\n"
                      "boss_lost yes\n"
                      "auto_attack yes\n"
                      "boost now-30s\n"
                      "last_play now-1h\n"
                      "idle_coins 200\n"
                      "present_box now-10m\n"
                      "push_answered yes\n"
                      "boss_intro_seen 2\n"
                      "sub_stage_bonus 2-5\n"
                      "gacha_used yes\n"
                      "bought 7\n"),
              "");
    // The managers are fetched after the restart, so the checks below see what was stored and not
    // what the writing left in memory.
    restart();
    UserDataManager& u = *UserDataManager::getInstance();
    TutorialManager& t = *TutorialManager::getInstance();
    PlaySceneDataManager& p = *PlaySceneDataManager::getInstance();

    EXPECT_EQ(t.currentRoute(), 12);
    // In the extra lines done reads back as 2 and doing as 1; an extra without a line, such as 7,
    // stays at 0.
    EXPECT_EQ(t.getExtraStatus(5), 2);
    EXPECT_EQ(t.getExtraStatus(6), 1);
    EXPECT_EQ(t.getExtraStatus(7), 0);
    EXPECT_TRUE(u.isStorySkip());
    EXPECT_TRUE(StoryDataManager::getInstance()->alreadyReadStory(4));

    // The first-run lives stay owned; the two described ones carry their levels.
    EXPECT_EQ(ints(u.getHasCharaIds()), (std::vector<int>{21, 22, 23, 11, 12, 13}));
    EXPECT_EQ(u.getCharaData(11).charaLevel, 4);
    EXPECT_EQ(u.getCharaData(11).attackLevel, 3);
    EXPECT_EQ(u.getCharaData(11).currentSkillCharge, 7);
    EXPECT_EQ(u.getCharaData(21).charaLevel, 3);
    EXPECT_TRUE(u.getCharaData(12).useSkill);
    EXPECT_EQ(u.getCharaData(12).startTimeUseSkill, start - 5);
    // The level follows from the lives: life 11 at level 4 has three level-ups and life 21 at
    // level 3 has two, five in all. The god_level line has to agree with that, as the refused
    // \"god_level 3\" case shows.
    EXPECT_EQ(u.getGodLevel(), 2);
    EXPECT_EQ(ints(u.getDeck()), (std::vector<int>{21, 0, 11, 0, 0}));
    EXPECT_EQ(p.getFieldCharaId(Column(0, 0)), 11);
    EXPECT_EQ(p.getFieldCharaId(Column(4, 4)), 11);
    EXPECT_EQ(p.getFieldCharaId(Column(2, 0)), 21);
    // The plain field line puts life 11 everywhere, and field.2 then replaces the whole of column
    // 2. Its zeros count as well: this place is emptied and does not keep the 11.
    EXPECT_EQ(p.getFieldCharaId(Column(2, 1)), 0);
    EXPECT_EQ(p.getFieldCharaId(Column(2, 4)), 11);

    EXPECT_EQ(u.getHasCoin(), 4000);
    EXPECT_EQ(u.getHasApple(), 120);
    EXPECT_EQ(u.getHasDiamond(), 33);
    EXPECT_EQ(u.getHasCrystal(), 2000000000);
    EXPECT_EQ(u.getHasTicket(CurrencyType::Gold), 1);
    EXPECT_EQ(u.getHasTicket(CurrencyType::Silver), 2);
    EXPECT_EQ(u.getHasTicket(CurrencyType::Bronze), 3);
    EXPECT_EQ(u.getHasGachaTicket(GachaTicketType::Normal), 4);
    EXPECT_EQ(u.getHasGachaTicket(GachaTicketType::Rare), 5);

    // The route keeps the order in which the sins line lists them, 3 before 1, and is not sorted.
    EXPECT_EQ(ints(u.getRouteAllTsumi()), (std::vector<int>{3, 1}));
    EXPECT_TRUE(u.isClearTsumi(Tsumi::Greed));
    EXPECT_FALSE(u.isClearTsumi(Tsumi::Wrath));
    EXPECT_EQ(u.getCurrentTsumi(), Tsumi::Wrath);
    EXPECT_EQ(u.getCurrentStageId(), 2);
    EXPECT_EQ(u.getCurrentSubStageId(), 10);
    EXPECT_EQ(u.getCurrentEnemyCountInStage(), 95);
    // Thirty digits do not fit a 64-bit integer, so the value is compared as text, where a lost
    // digit would show.
    EXPECT_EQ(u.getCurrentEnemyHp().toString(), "123456789012345678901234567890");

    EXPECT_EQ(u.getFarmLevel(), 2);
    // building reads back as 1 and built as 2; the farm has no construction line and stays at 0.
    EXPECT_EQ(u.getConstructionStatusFridge(), 1);
    EXPECT_EQ(u.getStartTimeConstructionFridge(), start - 600);
    EXPECT_EQ(u.getConstructionStatusTrainer(), 2);
    // A bare number is an absolute time in Unix seconds and does not depend on start.
    EXPECT_EQ(u.getStartTimeConstructionTrainer(), 1768000000);
    EXPECT_EQ(u.getConstructionStatusFarm(), 0);
    EXPECT_EQ(TreeDataManager::getStartTime(0), start);  // the first run's
    EXPECT_EQ(TreeDataManager::getStartTime(1), start - 7200);
    EXPECT_EQ(LevelUpDataManager::getStatus(0), LevelUpDataConst::Working);
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(0), 21);
    // The start time of a machine's work is read from the life in it, not from the machine:
    // now-30m on the machine.0 line turns up at life 21 as start - 1800.
    EXPECT_EQ(u.getCharaData(21).startTimeLevelUp, start - 1800);
    EXPECT_EQ(LevelUpDataManager::getStatus(1), LevelUpDataConst::Empty);
    EXPECT_EQ(LevelUpDataManager::getStatus(2), LevelUpDataConst::Done);
    EXPECT_EQ(LevelUpDataManager::getLevelUpChara(2), 11);
    EXPECT_EQ(GodDataManager::getInstance()->getAbilityLevel(ConstEnum::GodAbilityType::RareEncountUp), 7);

    EXPECT_EQ(u.getRouletteLevel(), 3);
    EXPECT_EQ(EdenSceneDataManager::getInstance()->getLastPlayRouletteTime(), start - 60);
    // The one roulette_spun line has two effects: it sets the time of the last spin and ends the
    // first-time state.
    EXPECT_FALSE(EdenSceneDataManager::getInstance()->isFirstTimeRoulette());
    EXPECT_TRUE(p.isLoseBoss());
    EXPECT_TRUE(p.useSuicide());
    EXPECT_TRUE(p.usingBoost());
    EXPECT_EQ(p.getStartTimeBoost(), start - 30);
    EXPECT_EQ(p.getLastPlayTime(), start - 3600);
    EXPECT_EQ(p.getCoinFromLastPlayTime(), 200);
    EXPECT_EQ(p.getLastShowPresentBoxTime(), start - 600);
    // The sense is turned round: push_answered yes means that the question need not be shown
    // again.
    EXPECT_FALSE(u.needShowPush());
    EXPECT_TRUE(u.getAlreadyShowBossAppearModal(2));
    EXPECT_TRUE(p.alreadyGetSubStageBonus(2, 5));
    EXPECT_FALSE(p.alreadyGetSubStageBonus(2, 6));
    EXPECT_TRUE(u.alreadyLotGacha());
    // gacha_used sets the general flag only; the one for rare tickets is separate and stays unset.
    EXPECT_FALSE(u.alreadyLotRareGachaTicket());
    EXPECT_TRUE(u.alreadyBuyItem(7));
    EXPECT_EQ(now(), start);  // writing at earlier times leaves the clock where it was
}

// The whole player is one store transaction: the first commit the writing makes already
// holds every row the finished writing leaves (the later one only lets go of the lists'
// copies), so a writer stopped at any instant leaves no part of a player.
TEST_F(PreparedPlayerTest, TheWholePlayerIsWrittenInOneCommit) {
    std::vector<testsupport::StoreRows> afterCommit;
    // The sink runs at each kv.flush record and copies the store file as it is at that instant, so
    // afterCommit ends up with one snapshot per commit, in order.
    pf::Trace::instance().setSink([&](const pf::TraceRecord& r) {
        if (r.channel == "kv.flush") afterCommit.push_back(testsupport::readStoreFile(pf::homeDirectory()));
    });
    const std::string error = prepare(
        "route 12\n"
        "coins 4000\n"
        "life.11 4 attack=3 charge=7\n"
        "life.21 3\n"
        "god_level 2\n"
        "deck 21 0 11 0 0\n"
        "field.2 21 0 21 0 11\n"
        "diamonds 33\n"
        "crystals 2000\n"
        "machine.0 working 21 now-30m\n"
        "story_read 4\n");
    // The sink holds references to locals of this test, so it is removed before the first ASSERT,
    // which may leave the function early. It also keeps later flushes out of the list.
    pf::Trace::instance().setSink(nullptr);
    ASSERT_EQ(error, "");
    // front() on an empty vector is undefined, so a run without a single commit has to stop here.
    ASSERT_FALSE(afterCommit.empty());
    testsupport::StoreRows first = afterCommit.front();
    // The first commit may still hold this row while the finished store must not, so it is taken
    // out before the comparison. Erasing a key that is absent does nothing.
    first.erase(UserDataKey::PendingSaveFiles);
    const testsupport::StoreRows whole = testsupport::readStoreFile(pf::homeDirectory());
    EXPECT_EQ(whole.count(UserDataKey::PendingSaveFiles), 0u);
    // The rows are the described player's, not only the first run's set-up.
    EXPECT_EQ(whole.count(UserDataKey::HasCoin) ? whole.at(UserDataKey::HasCoin) : "", "4000");
    // The count check turns a missing row into an empty text and so into a readable mismatch,
    // where at() alone would throw.
    EXPECT_EQ(whole.count(UserDataKey::HasDiamond) ? whole.at(UserDataKey::HasDiamond) : "", "33");
    // Compares the whole maps, so a row that is missing, extra or different in the first commit
    // fails the test.
    EXPECT_EQ(first, whole);
}

TEST_F(PreparedPlayerTest, ABadLineIsRefusedNamingIt) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        // Read before anything is written.
        {"route 16\nroute_number 3\n", "parse: line 2: route_number: unknown key"},
        {"route 17\n", "parse: line 1: route: 17 is out of range (1 … 16)"},
        {"route 16\n\n# a comment\nroute 15\n", "parse: line 4: route: given twice (first on line 1)"},
        {"coins 2147483648\n", "parse: line 1: coins: 2147483648 is out of range (0 … 2147483647)"},
        {"coins -1\n", "parse: line 1: coins: \"-1\" is not a whole number"},
        {"coins 1e3\n", "parse: line 1: coins: \"1e3\" is not a whole number"},
        {"story_skip maybe\n", "parse: line 1: story_skip: expected yes or no, not \"maybe\""},
        {"tree.3 now\n", "parse: line 1: tree.3: 3 is out of range (0 … 2)"},
        {"tree.x now\n", "parse: line 1: tree.x: \"x\" is not a whole number"},
        {"tree.0 yesterday\n", "parse: line 1: tree.0: \"yesterday\" is not a time"},
        {"tree.0 now-1000000d\n", "parse: line 1: tree.0: \"now-1000000d\" is not now, now-DURATION"},
        {"deck 11 12 13\n", "parse: line 1: deck: expected five life ids"},
        {"deck 11 11 0 0 0\n", "parse: line 1: deck: 11 is listed twice"},
        {"sins 1 9\n", "parse: line 1: sins: 9 is out of range (1 … 8)"},
        {"life.11 2 power=3\n", "parse: line 1: life.11: \"power=3\": expected LEVEL"},
        {"machine.0 working 11\n", "parse: line 1: machine.0: expected locked|empty|working ID TIME|done ID TIME"},
        {"enemy_hp 12a\n", "parse: line 1: enemy_hp: \"12a\" is not a whole number of at most 40 digits"},
        // Checked against the player as the lines before made it.
        {"coins 1001\n", "apply: line 1: coins: 1001 is above the coin cap 1000"},
        {"apples 501\n", "apply: line 1: apples: 501 is above the storehouse capacity 500"},
        {"deck 11 99 0 0 0\n", "apply: line 1: deck: life 99 is not owned (give it a life.99 line)"},
        {"field.1 0 0 0 0 31\n", "apply: line 1: field.1: life 31 is not owned"},
        {"sin 2\nsins 1\n", "apply: line 1: sin: sin 2 is not on the route (list it in sins)"},
        {"life.99 1\n", "apply: line 1: life.99: no life 99 in the life table"},
        {"life.11 5\n", "apply: line 1: life.11: no life level 5 in its table (1 … 4)"},
        {"life.11 1 attack=4\n", "apply: line 1: life.11: no attack level 4 in its table (1 … 3)"},
        {"life.11 1 charge=11\n",
         "apply: line 1: life.11: charge 11 is above the 10 this life's skill needs at level 1"},
        {"god_level 3\n", "apply: line 1: god_level: the lives' levels give god level 1, not 3"},
        {"farm_level 3\n", "apply: line 1: farm_level: no farm level 3 in its table (1 … 2)"},
        {"machine.0 working 11 now\nmachine.1 working 11 now\n",
         "apply: line 2: machine.1: life 11 is in another machine already"},
        {"story_read 4 5\n", "apply: line 1: story_read: no story 5"},
    };
    for (const Case& c : cases) {
        std::string error = prepare(c.text);
        // rfind from position 0 can match only at the very start, so this is a starts-with test.
        // The expected texts may therefore stop early, as the one for now-1000000d does after
        // DURATION.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n" << error;
        // Each case has to meet the first-run player again, because limits such as the 1000 coins
        // hold for that player only. The store is emptied and flushed first and the managers are
        // renewed last, so that they start from the empty store and carry nothing over from the
        // case before.
        pf::testing::clearStore();
        store().flush();
        freshManagers();
    }
}

}  // namespace
