// Damaged saves: a file that exists but cannot be read is kept aside and never
// replaced by a shorter list; the game starts with what it can read.
#include <filesystem>
#include <fstream>
#include <limits>

#include "Manager/SaveStore.h"
#include "base/Log.h"
#include "base/Trace.h"
#include "player_state/PlayerStateFixture.h"
#include "support/PlatformFixture.h"
#include "support/RunnerProcess.h"
#include "testing/Hooks.h"

using namespace player_test;

namespace {

std::string readBytes(const std::string& path) {
    std::string out;
    pf::Files::instance().readFile(path, out);
    return out;
}

class DamagedSaveTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        user_ = setupPlayer();
        pf::ValueDict field;
        field["0-0"] = pf::Value(11);
        field["4-4"] = pf::Value(22);
        PlaySceneDataManager::getInstance()->setFieldCharaIds(field);
    }

    // The file cut in the middle of its last entry, or bytes that are no plist.
    std::string damage(const std::string& rel, bool truncate) {
        // The files are on the disk and the store no longer holds their contents for a rewrite.
        pf::KeyValueStore::instance().flush();
        const std::string path = writable(rel);
        std::string bytes = readBytes(path);
        if (truncate) {
            const size_t cut = bytes.rfind("</integer>");
            bytes = bytes.substr(0, cut == std::string::npos ? bytes.size() / 2 : cut - 1);
        } else {
            bytes = std::string("\x00\xff garbage <plist", 17) + std::string(40, '\x7f');
        }
        writeText(rel, bytes);
        return bytes;
    }

    UserDataManager* user_ = nullptr;
};

// One case: the file's path below the writable directory, and whether it is cut short or filled
// with garbage.
struct Damage {
    const char* file;
    bool truncate;
};

class DamagedFileTest : public DamagedSaveTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, GameStartsLogsKeepsTheBytesAndWhatIsReadable) {
    const std::string rel = GetParam().file;
    const std::string bytes = damage(rel, GetParam().truncate);
    // Cleared after the damage, so a save_damaged warning found below comes from the restart or
    // the reads that follow it.
    pf::Trace::instance().clear();
    restart();

    // The game goes on: the deck has its five slots, the field answers per cell.
    EXPECT_EQ(user_->getDeck().size(), 5u);
    // With the deck read above, these two calls cover the deck, field and owned-lives files, so
    // whichever one this case damaged gets read and reported.
    PlaySceneDataManager::getInstance()->getFieldCharaId(Column(0, 0));
    user_->getHasCharaIds();
    EXPECT_FALSE(pf::Trace::instance().channel("warn.save_damaged").empty());
    EXPECT_EQ(readBytes(writable(rel + ".damaged")), bytes);

    if (GetParam().truncate) {
        // Everything before the cut is still there.
        if (rel == "vududa/fh1ci") {
            EXPECT_EQ(ints(user_->getHasCharaIdsFromGrade(ConstEnum::CharaGrade::Star1)), (std::vector<int>{11, 12}));
        } else if (rel == "vududa/ckde") {
            // The cut falls in the last entry: four slots keep their ids and the fifth reads 0.
            EXPECT_EQ(ints(user_->getDeck()), (std::vector<int>{22, 21, 11, 13, 0}));
        } else {
            EXPECT_EQ(PlaySceneDataManager::getInstance()->getFieldCharaId(Column(0, 0)), 11);
        }
    }

    // Later writes go on, and the kept bytes stay as they were.
    user_->addHasCharaId(14, ConstEnum::CharaGrade::Star1);
    // The three writes touch the three files of the parameter list, so the damaged one is among
    // them and must be a readable plist again.
    user_->setDeck(0, 23);
    PlaySceneDataManager::getInstance()->setFieldCharaIds({{"1-1", pf::Value(12)}});
    EXPECT_EQ(readBytes(writable(rel + ".damaged")), bytes);
    pf::Value root;
    EXPECT_EQ(pf::Files::instance().readPlist(writable(rel), root), pf::PlistStatus::Ok);
    // A second copy would mean that the repaired file had been taken for damaged again.
    EXPECT_FALSE(pf::Files::instance().exists(writable(rel + ".damaged2")));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(Damage{"vududa/ckde", true}, Damage{"vududa/ckde", false},
                                           Damage{"vududa/fh1ci", true}, Damage{"vududa/fh1ci", false},
                                           Damage{"ruiawa/sdic", true}, Damage{"ruiawa/sdic", false}));

TEST_F(DamagedSaveTest, UnreadableOwnedLivesAreNeverOverwrittenWhenTheyCannotBeKeptAside) {
    const std::string bytes = damage("vududa/fh1ci", false);
    // Every place the bytes could be kept is taken.
    std::filesystem::create_directory(writable("vududa/fh1ci.damaged"));
    for (int n = 2; n < 100; ++n) {
        std::filesystem::create_directory(writable("vududa/fh1ci.damaged" + std::to_string(n)));
    }
    restart();
    // With nowhere to keep the old bytes, the add has to fail rather than write a list holding
    // only the new life. The file stays as it was, and life 14 is not recorded in memory either.
    EXPECT_EQ(user_->addHasCharaId(14, ConstEnum::CharaGrade::Star1), UserDataManager::AddCharaResult::SaveFailed);
    EXPECT_EQ(readBytes(writable("vududa/fh1ci")), bytes);
    EXPECT_EQ(user_->getCharaData(14).charaId, 0);
}

TEST_F(DamagedSaveTest, SecondDamageOfTheSameFileIsKeptApart) {
    const std::string first = damage("vududa/ckde", false);
    user_->getDeck();  // kept aside and repaired
    // Damages the file as repaired by the read above, so these bytes differ from the first set and
    // need a copy of their own.
    const std::string second = damage("vududa/ckde", true);
    user_->getDeck();
    // Reads the repaired file once more; this must not produce a third copy.
    user_->getDeck();
    EXPECT_EQ(readBytes(writable("vududa/ckde.damaged")), first);
    EXPECT_EQ(readBytes(writable("vududa/ckde.damaged2")), second);
    EXPECT_FALSE(pf::Files::instance().exists(writable("vududa/ckde.damaged3")));
}

TEST_F(DamagedSaveTest, WrongShapeOrTypesInAReadablePlist) {
    // A dictionary where a list belongs makes the whole file count as damaged, and it is kept
    // aside. In the list below only the entries of the wrong type are dropped: 11, "x", 13, 2.5
    // reads as 11, 13.
    ASSERT_TRUE(pf::Files::instance().writePlist(writable("vududa/fh2ci"), pf::ValueDict{{"a", pf::Value(1)}}));
    ASSERT_TRUE(pf::Files::instance().writePlist(
        writable("vududa/fh1ci"), pf::ValueList{pf::Value(11), pf::Value("x"), pf::Value(13), pf::Value(2.5)}));
    restart();
    EXPECT_EQ(ints(user_->getHasCharaIds()), (std::vector<int>{11, 13}));
    EXPECT_TRUE(pf::Files::instance().exists(writable("vududa/fh2ci.damaged")));
}

TEST_F(DamagedSaveTest, WrongTypedStoreValueReadsAsItsDefault) {
    // These keys get values of another type than their readers expect. The defaults differ by key:
    // 0 coins, but level 1 for a life.
    store().setString("has_coin", "lots");
    store().setString("chara_level_11", "high");
    store().setInt("current_enemy_hp", 5);
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_EQ(user_->getHasCoin(), 0);
    EXPECT_EQ(user_->getCharaData(11).charaLevel, 1);
    EXPECT_TRUE(user_->getCurrentEnemyHp().isZero());
    // Adding starts from the default, 0 + 10 = 10, and the number replaces the text in the store,
    // as the second restart shows.
    EXPECT_TRUE(user_->addCoin(10, false));
    restart();
    EXPECT_EQ(user_->getHasCoin(), 10);
}

TEST_F(DamagedSaveTest, FailedFlushIsLoggedAndRetriedByTheNextSave) {
    pf::Trace::instance().clear();
    pf::testing::failNextStoreFlush();
    // The flush behind this call fails, yet the 5 coins stay readable in memory.
    user_->addCoin(5, false);
    EXPECT_FALSE(pf::Trace::instance().channel("warn.save_flush").empty());
    EXPECT_EQ(user_->getHasCoin(), 5);
    // Saving the diamond flushes the pending coins with it, so both are there after the restart.
    user_->addDiamond(1, false);
    restart();
    EXPECT_EQ(user_->getHasCoin(), 5);
    EXPECT_EQ(user_->getHasDiamond(), 1);
}

TEST_F(DamagedSaveTest, DamagedTimesReadAsNothingRunning) {
    // Neither NaN nor 1e300 fits a 64-bit integer, so neither can be taken as a time; both read as
    // 0.
    store().setDouble("start_time_boost", std::numeric_limits<double>::quiet_NaN());
    store().setDouble("last_play_time", 1e300);
    EXPECT_EQ(PlaySceneDataManager::getInstance()->getStartTimeBoost(), 0);
    EXPECT_EQ(PlaySceneDataManager::getInstance()->getLastPlayTime(), 0);
}

// The owned lists are kept in memory between reads; a file changed behind the game's
// back (not through the file service) must still be read anew, damage included.
TEST_F(DamagedSaveTest, AnOwnedListChangedBehindTheGamesBackIsReadAnew) {
    const auto grade1 = ConstEnum::CharaGrade(1);
    ASSERT_FALSE(user_->getHasCharaIdsFromGrade(grade1).empty());
    user_->getHasCharaIdsFromGrade(grade1);  // read twice: the second answer comes from memory

    // The stream closes when the lambda returns, so the new bytes are in the file before the next
    // read.
    auto writeBehind = [](const std::string& text) {
        std::ofstream out(writable("vududa/fh1ci"), std::ios::binary | std::ios::trunc);
        out << text;
    };
    writeBehind(pf::Files::plistText(pf::Value(pf::ValueList{pf::Value(901), pf::Value(902)})));
    // There is no restart in between, so the list held in memory has to give way by itself.
    const pf::ValueList changed = user_->getHasCharaIdsFromGrade(grade1);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].toInt(), 901);
    EXPECT_EQ(changed[1].toInt(), 902);

    pf::Trace::instance().clear();
    // 903 is complete, but the second entry breaks off before its closing tag and is dropped
    // rather than read as 9, which leaves one life.
    writeBehind("<plist><array><integer>903</integer><integer>9");
    const pf::ValueList damaged = user_->getHasCharaIdsFromGrade(grade1);
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].toInt(), 903);
    EXPECT_FALSE(pf::Trace::instance().channel("warn.save_damaged").empty());
    EXPECT_TRUE(pf::Files::instance().exists(writable("vududa/fh1ci.damaged")));
}

}  // namespace

namespace {

// A process killed in the middle of a save leaves "<file>.tmp" beside the file; the next
// start removes those of the save and cache folders and nothing else.
TEST_F(DamagedSaveTest, TemporariesLeftByAKilledWriteAreSweptAtStart) {
    const std::string deck = readBytes(writable("vududa/ckde"));
    ASSERT_FALSE(deck.empty());
    const char* const left[] = {"vududa/ckde.tmp", "vududa/fh1ci.tmp", "ruiawa/sdic.tmp", "dtmaf.tmp"};
    for (const char* rel : left) {
        std::ofstream(writable(rel)) << "<?xml half a list";
    }
    const char* const kept[] = {"vududa/notes.tmpx", "vududa/deep/ckde.tmp", "elsewhere/x.tmp"};
    for (const char* rel : kept) {
        std::filesystem::create_directories(std::filesystem::path(writable(rel)).parent_path());
        std::ofstream(writable(rel)) << "x";
    }
    std::filesystem::create_directory(writable("vududa/folder.tmp"));

    EXPECT_EQ(SaveStore::sweepTemporaries(), std::size(left));
    for (const char* rel : left) {
        EXPECT_FALSE(std::filesystem::exists(writable(rel))) << rel;
    }
    for (const char* rel : kept) {
        EXPECT_TRUE(std::filesystem::exists(writable(rel))) << rel;
    }
    EXPECT_TRUE(std::filesystem::is_directory(writable("vududa/folder.tmp")));
    EXPECT_EQ(readBytes(writable("vududa/ckde")), deck);
    EXPECT_EQ(SaveStore::sweepTemporaries(), 0u);
}

}  // namespace

namespace {

// A deck file naming lives that do not exist or are not owned once stopped every launch on
// a missing picture. Now the first launch empties those slots and says so; the next one
// has nothing left to say.
TEST(DamagedDeckLaunchTest, ADeckOfUnknownLivesIsMendedAtTheFirstLaunch) {
    const std::string dir = testsupport::makeTempDir("ardelane-deck");
    const std::string home = dir + "/home";
    const std::string play = dir + "/play.txt";
    std::ofstream(play) << "until scene TitleScene 2s\ntap 320,100\nwait 0.7s\ntap 320,100\n"
                           "until scene LoadingScene 2s\nwait 1s\ntap 320,100\nwait 3s\n";
    const std::string save = testsupport::scenariosDir() + "services-player.save";
    ASSERT_EQ(testsupport::runRunner("--home " + home + " --save " + save + " --seconds 0.1").status, 0);
    std::ofstream(home + "/files/vududa/ckde")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n"
           "<integer>999999</integer><integer>-1</integer><integer>1</integer><integer>1</integer>"
           "<integer>0</integer>\n</array>\n</plist>\n";

    const auto first = testsupport::runRunner("--trace warn --home " + home + " --script " + play);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(testsupport::countOf(first.out, "warn.save_damaged"), 1u) << first.out;
    EXPECT_EQ(testsupport::countOf(first.out, "res_missing"), 0u) << first.out;
    std::string deck;
    pf::Files::instance().readFile(home + "/files/vududa/ckde", deck);
    EXPECT_EQ(testsupport::countOf(deck, "<integer>0</integer>"), 4u) << deck;
    EXPECT_EQ(testsupport::countOf(deck, "<integer>1</integer>"), 1u) << deck;

    const auto second = testsupport::runRunner("--strict --home " + home + " --script " + play);
    EXPECT_EQ(second.status, 0) << second.out;
    testsupport::removeTree(dir);
}

}  // namespace
