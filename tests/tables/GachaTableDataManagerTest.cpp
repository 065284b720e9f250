/*
 * Tests the gacha draws by feeding fixed numbers to the shared random source and reading the drawn
 * grade back from the id. The fixture writes a grade index whose ids encode their grade, each test
 * writes the rate table it needs, and lotGacha turns the scripted numbers into ids. Numbers are
 * used up in order, normally one for the roll and one for the pick, so a script must match the
 * sequence of draws exactly. The script outlives a draw and is therefore cleared after each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Manager/CharaTableDataManager.h"
#include "Manager/GachaTableDataManager.h"
#include "TablesFixture.h"
#include "time/Random.h"

namespace {

using ConstEnum::CharaGrade;
using ConstEnum::GachaMode;

class GachaTest : public tables_fixture::TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        // Lives 100 + grade * 10 + i: the drawn id tells the drawn grade.
        pf::ValueDict byGrade;
        // Grade 5, for example, gets the ids 150, 151 and 152 under the key "g5". With three ids
        // in each grade, the pick within a grade is the random number modulo 3.
        for (int g = 1; g <= 7; ++g) {
            pf::ValueList ids;
            for (int i = 0; i < 3; ++i) {
                ids.emplace_back(100 + g * 10 + i);
            }
            byGrade["g" + std::to_string(g)] = pf::Value(ids);
        }
        setGradeIndex(byGrade);
    }
    void TearDown() override {
        // Numbers left over from one test would otherwise be drawn by the next one, as the source
        // is shared.
        pf::Random::system().clearScript();
        TablesFixture::TearDown();
    }

    // Writes the index to the path the life manager itself uses for writing, replacing the one
    // from SetUp when a test calls it again.
    static void setGradeIndex(const pf::ValueDict& byGrade) {
        const std::string path = CharaTableDataManager::getInstance()->getWritePath("drib");
        ASSERT_TRUE(pf::Files::instance().writePlist(path, byGrade));
    }
    static void script(std::vector<uint32_t> values) { pf::Random::system().script(std::move(values)); }
    // Reverses the numbering of SetUp: 152 gives 52 / 10 = 5, the integer division dropping the
    // position within the grade.
    static int gradeOf(int id) { return (id - 100) / 10; }
    static const GachaTableDataManager& gacha() { return *GachaTableDataManager::getInstance(); }

    // Both columns add up to 100 percent, but grade 5 has a normal_rate of 0, so the two columns
    // give different grades for the same roll.
    static void writeThreeGrades() {
        writeTable("dtg", R"({"type":5,"normal_rate":0,"rare_rate":3},
                            {"type":4,"normal_rate":20,"rare_rate":17},
                            {"type":3,"normal_rate":80,"rare_rate":80})");
    }
};

TEST_F(GachaTest, RollWalksTheRowsInFileOrder) {
    writeThreeGrades();
    // One percent is 100 steps of the roll. The rare rates 3, 17 and 80 therefore cover 0 to 299,
    // 300 to 1999 and 2000 to 9999. A roll of 10000 lies just past the last range and must still
    // give the last row instead of no result.
    const std::vector<std::pair<uint32_t, int>> cases = {
        {0, 5}, {299, 5}, {300, 4}, {1999, 4}, {2000, 3}, {9999, 3}, {10000, 3},
    };
    for (const auto& [roll, grade] : cases) {
        script({roll, 1});  // the roll, then the pick within the grade
        const std::vector<int> ids = gacha().lotGacha(GachaMode::One);
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(gradeOf(ids[0]), grade) << "roll " << roll;
        EXPECT_EQ(ids[0] % 10, 1) << "the pick is r mod the number of ids";
    }
}

TEST_F(GachaTest, MedalDrawsReadTheNormalColumnAndSkipZeroRates) {
    writeThreeGrades();
    // normal_rate: grade 5 has 0 and takes no width, so grade 4 starts at roll 0.
    const std::vector<GachaTableData> rows = gacha().getDatas(GachaMode::Ticket);
    // A row with rate 0 is left out of the list altogether, which leaves grades 4 and 3. Grade 4
    // with 20 percent then covers the rolls 0 to 1999.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].grade, CharaGrade::Star4);
    script({0, 0});
    EXPECT_EQ(gradeOf(gacha().lotGacha(GachaMode::Ticket)[0]), 4);
    script({1999, 0});
    EXPECT_EQ(gradeOf(gacha().lotGacha(GachaMode::Ticket)[0]), 4);
    script({2000, 0});
    EXPECT_EQ(gradeOf(gacha().lotGacha(GachaMode::Ticket)[0]), 3);
    // These four modes read rare_rate, where all three rows are above zero.
    for (GachaMode mode : {GachaMode::One, GachaMode::Ten, GachaMode::RareTicket, GachaMode::RareTicketFirst}) {
        EXPECT_EQ(gacha().getDatas(mode).size(), 3u);
    }
}

// The guarantee is a lower bound, not a replacement: roll 0 hits grade 6 and stays 6, while roll
// 5000 hits grade 1 and is lifted to 5. The last draw repeats that roll in a mode without the
// guarantee and keeps grade 1.
TEST_F(GachaTest, GuaranteeLiftsGradesUpToFourToFive) {
    writeTable("dtg", R"({"type":6,"normal_rate":0,"rare_rate":10},
                        {"type":1,"normal_rate":0,"rare_rate":90})");
    script({0, 0});
    EXPECT_EQ(gradeOf(gacha().lotGacha(GachaMode::RareTicketFirst)[0]), 6);
    script({5000, 0});
    EXPECT_EQ(gradeOf(gacha().lotGacha(GachaMode::RareTicketFirst)[0]), 5);
    script({5000, 0});
    EXPECT_EQ(gradeOf(gacha().lotGacha(GachaMode::RareTicket)[0]), 1);
}

TEST_F(GachaTest, TenDrawHasExactlyOneGuaranteedSlot) {
    writeTable("dtg", R"({"type":1,"normal_rate":0,"rare_rate":100})");
    for (uint32_t position : {0u, 6u, 9u}) {
        // A ten draw takes 21 numbers: first the slot that gets the guarantee, then a roll and a
        // pick for each of the ten slots. Leaving out the first one would shift all the others.
        std::vector<uint32_t> values = {position};
        for (int i = 0; i < 10; ++i) {
            values.push_back(5000);  // roll
            values.push_back(0);     // pick
        }
        script(values);
        const std::vector<int> ids = gacha().lotGacha(GachaMode::Ten);
        ASSERT_EQ(ids.size(), 10u);
        for (size_t i = 0; i < ids.size(); ++i) {
            // The table holds only grade 1, so a 5 can come from the guarantee alone and marks its
            // slot.
            EXPECT_EQ(gradeOf(ids[i]), i == position ? 5 : 1) << "slot " << i;
        }
    }
}

TEST_F(GachaTest, FirstDrawNeverReadsTheTable) {
    const std::set<int> listed(GachaTableDataManager::FIRST_GACHA_CHARA_IDS.begin(),
                               GachaTableDataManager::FIRST_GACHA_CHARA_IDS.end());
    ASSERT_EQ(GachaTableDataManager::FIRST_GACHA_CHARA_IDS.size(), 17u);
    // This mode takes one number per draw, as an index into the 17 fixed ids: 0 is the first, 39,
    // and 16 the last, 68, while 17 wraps round to 39. No rate table is written in this test, so
    // the draws cannot depend on one.
    script({0, 16, 17, 0xFFFFFFFFu});
    EXPECT_EQ(gacha().lotGacha(GachaMode::First), std::vector<int>{39});
    EXPECT_EQ(gacha().lotGacha(GachaMode::First), std::vector<int>{68});
    EXPECT_EQ(gacha().lotGacha(GachaMode::First), std::vector<int>{39});
    EXPECT_EQ(listed.count(gacha().lotGacha(GachaMode::First)[0]), 1u);
}

TEST_F(GachaTest, ADrawThatCannotBeMadeYieldsNothing) {
    // No table at all, a table without positive rates, and a grade without lives.
    EXPECT_TRUE(gacha().lotGacha(GachaMode::One).empty());
    EXPECT_TRUE(gacha().lotGacha(GachaMode::Ten).empty());
    writeTable("dtg", R"({"type":3,"normal_rate":0,"rare_rate":0})");
    EXPECT_TRUE(gacha().lotGacha(GachaMode::RareTicketFirst).empty());
    // The form with a second argument returns a single id, and 0 stands for no draw.
    EXPECT_EQ(gacha().lotGacha(GachaMode::One, false), 0);

    // Here the roll succeeds with grade 7, but the new index lists lives for grade 1 only. The
    // draw gives nothing instead of moving to another grade, and a ten draw comes back empty, not
    // shortened.
    writeTable("dtg", R"({"type":7,"normal_rate":0,"rare_rate":100})");
    setGradeIndex({{"g1", pf::Value(pf::ValueList{pf::Value(1)})}});
    EXPECT_TRUE(gacha().lotGacha(GachaMode::One).empty());
    EXPECT_TRUE(gacha().lotGacha(GachaMode::Ten).empty());
}

TEST_F(GachaTest, RowsWithWrongTypesAreNotDrawn) {
    // The table is written straight to its file, without the check a download goes through.
    // Reading skips the rows with a text as type or rate and the entries that are no objects, and
    // keeps the one usable row.
    writeTable("dtg", R"({"type":"5","normal_rate":0,"rare_rate":50},
                        {"type":2,"normal_rate":0,"rare_rate":"50"},
                        {"type":2,"normal_rate":0,"rare_rate":50}, 7, null)");
    const std::vector<GachaTableData> rows = gacha().getDatas(GachaMode::One);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].grade, CharaGrade::Star2);
}

TEST(GachaDuplicateTest, CardsForADuplicate) {
    using ConstEnum::CurrencyType;
    struct Case {
        int grade;
        CurrencyType type;
        int value;
    };
    // Grades 7, 6 and 5 give gold, 4 gives silver and the rest bronze. Values outside 1 to 7, here
    // 0, 9 and -1, are treated like the lowest grade, so a duplicate still gives one bronze.
    const std::vector<Case> cases = {
        {7, CurrencyType::Gold, 20},   {6, CurrencyType::Gold, 10},  {5, CurrencyType::Gold, 1},
        {4, CurrencyType::Silver, 1},  {3, CurrencyType::Bronze, 3}, {2, CurrencyType::Bronze, 1},
        {1, CurrencyType::Bronze, 1},  {0, CurrencyType::Bronze, 1}, {9, CurrencyType::Bronze, 1},
        {-1, CurrencyType::Bronze, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GachaTableDataManager::getOverlapTicketType(static_cast<CharaGrade>(c.grade)), c.type) << c.grade;
        EXPECT_EQ(GachaTableDataManager::getOverlapValue(static_cast<CharaGrade>(c.grade)), c.value) << c.grade;
    }
}

}  // namespace
