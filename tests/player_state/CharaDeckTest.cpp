// Owned lives, their records and the deck.
#include <fstream>

#include "player_state/PlayerStateFixture.h"

using namespace player_test;
using ConstEnum::CharaGrade;
using ConstEnum::Sort;

namespace {

// Each test starts from a player set up on a store whose first run is already over, then checks
// two things side by side: what the manager returns and what it wrote to its property lists or
// store keys. The tests go on using user_ after restart(), so the manager has to stay the same
// object across a restart.
class DeckTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // Lives are owned already, so the first run leaves the deck alone.
        store().setBool("already_initialize", true);
        // Has to come after the flag is stored, because the first run is decided from it and would
        // otherwise fill the deck that the tests expect to be empty.
        user_ = setupPlayer();
    }
    // Puts ids below 20 in the grade 1 list and the rest in the grade 2 list, so it suits lives
    // 11-13 and 21-23 and no higher grade.
    void own(const std::vector<int>& ids) {
        for (int id : ids) {
            user_->addHasCharaId(id, id < 20 ? CharaGrade::Star1 : CharaGrade::Star2);
        }
    }
    UserDataManager* user_ = nullptr;
};

TEST_F(DeckTest, FreshDeckIsFiveEmptySlotsWrittenToItsFile) {
    // Checked before the first getDeck(), since that read is what creates the file.
    EXPECT_FALSE(pf::Files::instance().exists(writable("vududa/ckde")));
    EXPECT_EQ(ints(user_->getDeck()), (std::vector<int>(5, 0)));
    EXPECT_EQ(plistInts("vududa/ckde"), (std::vector<int>(5, 0)));
}

// The repair fits the list to five slots, then keeps a life only where it is owned and appears for
// the first time. Other slots become 0 in place and nothing moves up: {22, 22, 13, 0, 22} gives
// {22, 0, 13, 0, 0}.
TEST_F(DeckTest, DeckOfTheWrongShapeOrNamingLivesNotOwnedIsRepairedAndWrittenBack) {
    own({11, 12, 13, 21, 22});  // 23 is a life of the table that is not owned
    struct Case {
        std::vector<int> file;
        std::vector<int> deck;
    };
    const Case cases[] = {
        {{11, 12}, {11, 12, 0, 0, 0}},
        {{11, 12, 13, 21, 22, 11, 12}, {11, 12, 13, 21, 22}},
        {{22, 22, 13, 0, 22}, {22, 0, 13, 0, 0}},
        {{}, {0, 0, 0, 0, 0}},
        {{0, 21, 0, 21, 12}, {0, 21, 0, 0, 12}},
        {{999999, -1, 11, 23, 55}, {0, 0, 11, 0, 0}},
        {{23, 23, 23, 23, 23}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.file));
        // The list form of setDeck() stores what it is given, wrong or not, which is how a bad
        // deck gets in here. The mending is left to getDeck().
        user_->setDeck(pf::ValueList(c.file.begin(), c.file.end()));
        // Cleared between the write and the read, so the single line counted below belongs to
        // getDeck().
        pf::Trace::instance().clear();
        EXPECT_EQ(ints(user_->getDeck()), c.deck);
        EXPECT_EQ(plistInts("vududa/ckde"), c.deck);
        EXPECT_EQ(pf::Trace::instance().channel("warn.save_damaged").size(), 1u) << "reported once, as it is mended";
        // The second read finds the mended deck and adds no line, so the count stays at 1.
        EXPECT_EQ(ints(user_->getDeck()), c.deck);
        EXPECT_EQ(pf::Trace::instance().channel("warn.save_damaged").size(), 1u);
    }
}

// A deck saved by a process that owned other lives, or altered, is mended at the first
// read after a start; a deck of owned lives is left as it is.
TEST_F(DeckTest, ADeckNamingLivesNotOwnedIsEmptiedThereAfterARestart) {
    own({11, 21});
    const std::vector<int> good{21, 0, 11, 0, 0};
    user_->setDeck(pf::ValueList(good.begin(), good.end()));
    restart();
    // Cleared after the restart, so what is checked is that reading a good deck reports nothing.
    pf::Trace::instance().clear();
    EXPECT_EQ(ints(user_->getDeck()), good);
    EXPECT_TRUE(pf::Trace::instance().channel("warn.save_damaged").empty());

    // 999999 and -1 are no lives at all, while 12 is a real life this player does not own. All
    // three slots are emptied alike, and 21 and 11 keep their places.
    writePlistInts("vududa/ckde", {21, 999999, 11, -1, 12});
    restart();
    EXPECT_EQ(ints(user_->getDeck()), (std::vector<int>{21, 0, 11, 0, 0}));
    EXPECT_EQ(plistInts("vududa/ckde"), (std::vector<int>{21, 0, 11, 0, 0}));
    EXPECT_EQ(pf::Trace::instance().channel("warn.save_damaged").size(), 1u);
}

// A life already in the deck changes places with what the target slot holds: from {11, 21, 0, 0,
// 0}, putting 11 in slot 1 gives {21, 11, 0, 0, 0}, and putting it in slot 2 leaves 0 in slot 0. A
// life not yet in the deck replaces the one there.
TEST_F(DeckTest, SetDeckSwapsALifeAlreadyInTheDeck) {
    own({11, 21, 12});
    struct Case {
        int slot, id;
        std::vector<int> deck;
    };
    const Case cases[] = {
        {2, 11, {0, 21, 11, 0, 0}},     {0, 12, {12, 21, 0, 0, 0}}, {1, 11, {21, 11, 0, 0, 0}},
        {4, 21, {11, 0, 0, 0, 21}},     {5, 12, {11, 21, 0, 0, 0}},  // outside the deck: ignored
        {-1, 12, {11, 21, 0, 0, 0}},    {0, 13, {11, 21, 0, 0, 0}},  // not owned: ignored
        {2, 999999, {11, 21, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Every case starts from the same deck, so no case depends on the one before it.
        user_->setDeck(pf::ValueList{pf::Value(11), pf::Value(21), pf::Value(0), pf::Value(0), pf::Value(0)});
        user_->setDeck(c.slot, c.id);
        EXPECT_EQ(ints(user_->getDeck()), c.deck) << c.slot << " <- " << c.id;
    }
}

TEST_F(DeckTest, OwnedLivesAreKeptPerGradeWithoutDuplicates) {
    using Result = UserDataManager::AddCharaResult;
    EXPECT_EQ(user_->addHasCharaId(5, CharaGrade::Star3), Result::Added);
    // A second add is told apart by its result and leaves the grade's list as it was, which the
    // lists below confirm.
    EXPECT_EQ(user_->addHasCharaId(5, CharaGrade::Star3), Result::AlreadyOwned);
    EXPECT_EQ(user_->addHasCharaId(6, CharaGrade::Star7), Result::Added);
    EXPECT_EQ(user_->addHasCharaId(4, CharaGrade::Star3), Result::Added);
    // A grade's file keeps the order of adding, 5 before 4. The joined list below runs from the
    // highest grade down, so 6 of grade 7 comes first although it was added second.
    EXPECT_EQ(plistInts("vududa/fh3ci"), (std::vector<int>{5, 4}));
    EXPECT_EQ(ints(user_->getHasCharaIds()), (std::vector<int>{6, 5, 4}));
    EXPECT_EQ(user_->getCharaData(5).charaId, 5);
    EXPECT_EQ(ints(user_->getCharaIds(Sort::CharaLevel)).size(), 3u);  // one record each
}

TEST_F(DeckTest, EachLifeIsFoundByItsIdAcrossAddsReloadsAndListsChangedOnDisk) {
    for (int id : {11, 12, 13})
        ASSERT_EQ(user_->addHasCharaId(id, CharaGrade::Star1), UserDataManager::AddCharaResult::Added);
    ASSERT_EQ(user_->addHasCharaId(21, CharaGrade::Star2), UserDataManager::AddCharaResult::Added);
    // Gives levels that differ within grade 1: 11 gets 4, 12 gets 1, 13 gets 2, and 21 gets 2. A
    // record found at the wrong place in the list would show the wrong level.
    for (int id : {11, 12, 13, 21}) user_->setCharaLevel(id, id % 4 + 1);
    // level 0: no record (the null record answers).
    auto expectLevels = [&](const std::vector<std::pair<int, int>>& levels, const char* when) {
        for (const auto& [id, level] : levels) {
            const CharaData r = user_->getCharaData(id);
            // A life that is not owned answers with id 0 and level 1, so the id tells it from an
            // owned life at level 1.
            EXPECT_EQ(r.charaId, level == 0 ? 0 : id) << when << " " << id;
            EXPECT_EQ(r.charaLevel, level == 0 ? 1 : level) << when << " " << id;
        }
    };
    expectLevels({{11, 4}, {12, 1}, {13, 2}, {21, 2}, {22, 0}}, "added");

    // Back from the background: the records are rebuilt in reload order (grade 2 first).
    restart();
    expectLevels({{11, 4}, {12, 1}, {13, 2}, {21, 2}}, "reloaded");

    // A grade's list rewritten behind the game's back: 11 and 12 are gone, 13 moved up.
    {
        // The stream lives in its own block so that it is closed, and its bytes are on disk,
        // before reset() makes the manager read the list again.
        std::ofstream out(writable("vududa/fh1ci"), std::ios::binary | std::ios::trunc);
        out << pf::Files::plistText(pf::Value(pf::ValueList{pf::Value(13)}));
    }
    user_->reset();
    expectLevels({{11, 0}, {12, 0}, {13, 2}, {21, 2}}, "rewritten");
    // 13 was third in its list and is now first. The new level must reach its record at the new
    // place and leave 21 alone.
    user_->setCharaLevel(13, 3);
    expectLevels({{13, 3}, {21, 2}}, "levelled");
    // Counts the rises above level 1 of the lives owned now: 2 for 13 and 1 for 21. The level 4
    // that 11 had reached no longer counts.
    EXPECT_EQ(user_->getTotalCharaLevelUp(), (3 - 1) + (2 - 1));
    ASSERT_EQ(user_->addHasCharaId(22, CharaGrade::Star2), UserDataManager::AddCharaResult::Added);
    expectLevels({{22, 1}, {13, 3}, {21, 2}}, "added after the reload");
}

// Lives the character table does not know are dropped from the owned lists at the next
// start, with one line however many there are; without the table's list of ids nothing
// can be judged and nothing is dropped.
TEST_F(DeckTest, UnknownOwnedLivesAreDroppedOnceWithOneWarning) {
    // Known lives stand at both ends of 20000 unknown ones, so the test also shows that the
    // survivors keep their order.
    std::vector<int> grade1{11};
    for (int id = 100000; id < 120000; ++id) {
        grade1.push_back(id);
    }
    grade1.push_back(12);
    writePlistInts("vududa/fh1ci", grade1);
    writePlistInts("vududa/fh2ci", {-1, 21, 0});

    // Takes away the list of ids the owned lives are judged by; writeTables() puts it back for the
    // second start.
    ASSERT_TRUE(pf::Files::instance().removeFile(writable("fjafo")));
    restart();
    EXPECT_EQ(plistInts("vududa/fh1ci").size(), grade1.size()) << "no list of ids: kept";
    writeTables();

    pf::Trace::instance().clear();
    restart();
    const auto dropped = pf::Trace::instance().channel("warn.save_damaged");
    // One line covers both grades: 20000 ids from the first list and the -1 and 0 of the second
    // make 20002.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_NE(dropped[0].text.find("20002 owned lives"), std::string::npos) << dropped[0].text;
    EXPECT_TRUE(pf::Trace::instance().channel("warn.chara_row").empty());
    EXPECT_EQ(plistInts("vududa/fh1ci"), (std::vector<int>{11, 12}));
    EXPECT_EQ(plistInts("vududa/fh2ci"), (std::vector<int>{21}));
    EXPECT_EQ(ints(user_->getHasCharaIds()), (std::vector<int>{21, 11, 12}));
    EXPECT_EQ(user_->getCharaIds(Sort::CharaLevel).size(), 3u);

    // The shortened lists were written back at the last start, so this one finds nothing to drop
    // and stays silent.
    pf::Trace::instance().clear();
    restart();
    EXPECT_TRUE(pf::Trace::instance().channel("warn.save_damaged").empty());
}

// Attack is the table's value times the weights of the attack level and the life level, with the
// fraction cut off. The levels are saved under keys ending in the life's id, and the rest of the
// record is worked out from them and the tables.
TEST_F(DeckTest, RecordsCombineSavedLevelsWithTheTables) {
    user_->addHasCharaId(11, CharaGrade::Star1);
    const CharaData fresh = user_->getCharaData(11);
    // 7 x 1.5 (attack level 1) x 1.25 (life level 1) = 13.125
    EXPECT_EQ(fresh.attack, 13);
    EXPECT_EQ(fresh.grade, 1);
    EXPECT_EQ(fresh.skillId, 1);
    EXPECT_EQ(fresh.needSkillCharge, 10);  // "charge" skill: value at skill level 1

    const CharaData stranger = user_->getCharaData(999);
    // The null record reads level 1 for both levels, not 0.
    EXPECT_TRUE(stranger.isNull());
    EXPECT_EQ(stranger.charaLevel, 1);
    EXPECT_EQ(stranger.attackLevel, 1);

    listen({"did_change_god_level"});
    user_->incrementCharaLevel(11);
    user_->incrementCharaLevel(11);
    EXPECT_EQ(store().getInt("chara_level_11"), 3);
    // One event for each of the two rises.
    EXPECT_EQ(events_.size(), 2u);
    CharaData r = user_->getCharaData(11);
    EXPECT_EQ(r.charaLevel, 3);
    EXPECT_EQ(r.attack, 21);  // 7 x 1.5 x 2.0
    // The skill level is not saved by this test: it follows from life level 3, and the charge
    // needed rises with it from 10 to 20.
    EXPECT_EQ(r.skillLevel, 2);
    EXPECT_EQ(r.needSkillCharge, 20);

    // The attack level is already 1, and lowering it stops there.
    user_->decrementCharaAttackLevel(11);
    EXPECT_EQ(store().getInt("attack_level_11"), 1);
    user_->setCharaAttackLevel(11, 3);
    EXPECT_EQ(user_->getCharaData(11).attack, 42);  // 7 x 3.0 x 2.0
    EXPECT_EQ(events_.size(), 2u);                  // attack levels leave the god level alone
    // A reload shares table rows between lives; each record still gets its own.
    user_->addHasCharaId(12, CharaGrade::Star1);
    restart();
    EXPECT_EQ(user_->getCharaData(11).attack, 42);
    EXPECT_EQ(user_->getCharaData(11).needSkillCharge, 20);
    EXPECT_EQ(user_->getCharaData(12).attack, 13);
    EXPECT_EQ(user_->getCharaData(12).needSkillCharge, 10);
    // Five steps down from level 3 would pass below 1; the level stops at 1 instead.
    for (int i = 0; i < 5; ++i) {
        user_->decrementCharaLevel(11);
    }
    EXPECT_EQ(store().getInt("chara_level_11"), 1);

    // A life level without a row weighs 0.
    user_->setCharaLevel(11, 9);
    EXPECT_EQ(user_->getCharaData(11).attack, 0);
    // 11 gives 9 - 1 = 8 and 12, still at level 1, gives nothing. A level without a table row
    // counts here all the same.
    EXPECT_EQ(user_->getTotalCharaLevelUp(), 8);

    // Saved values survive a restart; the record is rebuilt from them.
    restart();
    EXPECT_EQ(user_->getCharaData(11).charaLevel, 9);
    EXPECT_EQ(user_->getCharaData(11).attackLevel, 3);
}

TEST_F(DeckTest, LevelUpWaitIsSavedAndShortened) {
    user_->addHasCharaId(12, CharaGrade::Star1);
    user_->startCharaLevelUp(12);
    EXPECT_TRUE(user_->getCharaData(12).doingLevelUp);
    EXPECT_EQ(user_->getCharaData(12).startTimeLevelUp, now());
    // The second argument is the new start time itself, not a number of seconds to take off, so
    // the saved start reads exactly 100 after the restart.
    user_->shorteningCharaLevel(12, 100);
    restart();
    EXPECT_EQ(user_->getCharaData(12).startTimeLevelUp, 100);
    user_->complateCharaLevelUp(12);
    // With true as the default, a missing key would fail here: the end of the wait has to be
    // written as false.
    EXPECT_FALSE(store().getBool("doing_levelup_12", true));
    EXPECT_EQ(user_->getCharaData(12).startTimeLevelUp, 0);
}

// A charge is held between 0 and what the skill needs, which is 10 for life 11 at level 1: adding
// 1000 gives 10, setting -3 gives 0. Each change sends the event for all lives first, then the
// life's own.
TEST_F(DeckTest, SkillChargeAndUse) {
    user_->addHasCharaId(7, CharaGrade::Star3);  // no table row: need 0
    user_->addHasCharaId(11, CharaGrade::Star1);
    listen({"did_change_skill_charge_all", "did_change_skill_charge_chara_11", "did_set_unuse_skill_chara_11"});

    user_->addCharaSkillCharge(11, 1000);
    EXPECT_EQ(user_->getCharaData(11).currentSkillCharge, 10);
    user_->setCharaSkillCharge(11, -3);
    // The default of -1 tells a saved 0 from a key that was not written.
    EXPECT_EQ(store().getInt("current_skill_charge_11", -1), 0);
    EXPECT_EQ(events_, (std::vector<std::string>{"did_change_skill_charge_all", "did_change_skill_charge_chara_11",
                                                 "did_change_skill_charge_all", "did_change_skill_charge_chara_11"}));
    // With a need of 0 there is no room for charge, so adding 5 still saves 0.
    user_->addCharaSkillCharge(7, 5);
    EXPECT_EQ(store().getInt("current_skill_charge_7", -1), 0);

    events_.clear();
    user_->addCharaSkillCharge(11, 4);
    // Using the skill does not ask for a full charge: 4 of 10 is enough here, and the charge drops
    // to 0.
    user_->useCharaSkill(11);
    EXPECT_EQ(events_.size(), 2u);  // use sends nothing
    // Time moves on before the restart, so a start time taken anew on loading would differ from
    // the saved one.
    advance(30);
    restart();
    CharaData r = user_->getCharaData(11);
    EXPECT_TRUE(r.useSkill);
    EXPECT_EQ(r.startTimeUseSkill, now() - 30);
    EXPECT_EQ(r.currentSkillCharge, 0);

    events_.clear();
    user_->stopCharaSkill(11);
    r = user_->getCharaData(11);
    EXPECT_FALSE(r.useSkill);
    EXPECT_EQ(r.startTimeUseSkill, 0);
    EXPECT_EQ(events_, (std::vector<std::string>{"did_change_skill_charge_all", "did_change_skill_charge_chara_11",
                                                 "did_set_unuse_skill_chara_11"}));
}

TEST_F(DeckTest, SortOrders) {
    // 11 red, 12 blue, 13 green, 21 red, 22 blue (attribute by the fixture's rule).
    writeLives({{11, 12, 13}, {21, 22}, {}});
    for (int id : {11, 13, 21}) {
        // The tens digit is the grade: 13 / 10 is 1 and 21 / 10 is 2.
        user_->addHasCharaId(id, static_cast<CharaGrade>(id / 10));
    }
    user_->setCharaLevel(13, 4);
    EXPECT_EQ(ints(user_->getCharaIds(Sort::Attribute)), (std::vector<int>{11, 21, 13}));
    // Just the first id is checked where the others tie: 11 and 13 share grade 1, and below 11 and
    // 21 share life level 1.
    EXPECT_EQ(ints(user_->getCharaIds(Sort::Rare)).front(), 21);
    EXPECT_EQ(ints(user_->getCharaIds(Sort::CharaLevel)).front(), 13);
    EXPECT_EQ(ints(user_->getCharaIds(Sort::Attack)).front(), 13);
    user_->setDeck(3, 21);
    // This order lists the five deck slots, empty ones included, instead of the owned lives.
    EXPECT_EQ(ints(user_->getCharaIds(Sort::Using)), (std::vector<int>{0, 0, 0, 21, 0}));
    EXPECT_EQ(ints(user_->getCharaIds(Sort::None)), (std::vector<int>{0, 0, 0, 21, 0}));

    // No kind has been saved yet, which reads as the first, so the next is the second. From 5, the
    // last, it wraps round to 1 and saves that.
    EXPECT_EQ(user_->nextSortType(), Sort::Using);
    store().setInt("chara_sort", 5);
    EXPECT_EQ(user_->nextSortType(), Sort::Rare);
    EXPECT_EQ(store().getInt("chara_sort"), 1);

    // A saved kind outside 1-5 reads as the first kind; the next one after it is the second.
    for (int saved : {0, 6, -3}) {
        store().setInt("chara_sort", saved);
        EXPECT_EQ(user_->getSortType(), Sort::Rare) << saved;
    }
    // The saved value is brought into range before the step, so 9 leads to the second kind and not
    // to the first.
    store().setInt("chara_sort", 9);
    EXPECT_EQ(user_->nextSortType(), Sort::Using);
}

}  // namespace
