// Lookups of a row by an int column agree with walking the rows in order, whatever the
// rows hold: duplicates, missing or mistyped keys, a value of 0, non-object rows. The
// nesting check run before every parse counts only brackets outside strings.

#include <gtest/gtest.h>

#include "Manager/JsonRow.h"

namespace {

const JsonRow* walk(const JsonTable& table, std::string_view key, int value) {
    for (const auto& row : table.rows()) {
        if (row.getInt(key) == value) {
            return &row;
        }
    }
    return nullptr;
}

TEST(JsonTableIndexTest, FindsTheRowAWalkInOrderWouldFind) {
    const JsonTable table =
        JsonTable::parse(R"({"data":[{"level":2,"id":7},{"level":1},{"level":2,"id":8},{"id":9},{"level":"3"},)"
                         R"({"level":3.5},{"level":4,"id":-1},null,{"level":2147483648},{"level":-5}]})");
    ASSERT_TRUE(table.parsed());
    for (const char* key : {"level", "id", "absent"}) {
        for (int value = -6; value <= 10; ++value) {
            SCOPED_TRACE(std::string(key) + " = " + std::to_string(value));
            // Asked twice: the second answer comes from the index made by the first.
            EXPECT_EQ(table.firstRowWithInt(key, value), walk(table, key, value));
            EXPECT_EQ(table.firstRowWithInt(key, value), walk(table, key, value));
        }
    }
    EXPECT_EQ(table.firstRowWithInt("level", 2)->getInt("id"), 7);
    EXPECT_EQ(JsonTable().firstRowWithInt("level", 0), nullptr);
    EXPECT_EQ(JsonTable::parse("not json").firstRowWithInt("level", 0), nullptr);
}

// A key's position is learnt from the table's first row; every other row must still answer
// what a search of its own members from the start finds, however it is laid out.
TEST(JsonTableIndexTest, MembersAreFoundByNameWhateverARowsLayout) {
    std::string rows = R"({"id":1,"name":"a","level_1":10,"level_2":20,"level_10":100,"":5,"rate":0.5},)"
                       R"({"name":"b","id":2,"rate":1.5,"level_10":101,"level_2":21,"level_1":11},)"
                       R"({"id":3,"extra":true,"name":"c\"d\u65b0"},)"
                       R"({"id":4,"id":40,"name":"e","name_2":"f"},)"
                       R"({"level_11":111,"level_1":12,"":6,"nam":"g","id":"5"},)"
                       R"({},)";
    for (int n = 1; n <= 12; ++n) {
        rows += "{\"level_" + std::to_string(n) + "\":" + std::to_string(n) + "},";
    }
    rows.pop_back();
    const JsonTable table = JsonTable::parse("{\"data\":[" + rows + "]}");
    ASSERT_EQ(table.size(), 18u);
    const char* const keys[] = {"id",       "name", "nam",  "name_2", "level_1", "level_2", "level_10", "level_11",
                                "level_12", "",     "rate", "extra",  "absent",  "level_",  "i"};
    for (size_t r = 0; r < table.size(); ++r) {
        const JsonRow& row = table.rows()[r];
        for (const char* key : keys) {
            SCOPED_TRACE("row " + std::to_string(r) + " key \"" + key + "\"");
            const auto it = row.raw()->FindMember(key);
            const rapidjson::Value* expected = it == row.raw()->MemberEnd() ? nullptr : &it->value;
            EXPECT_EQ(row.member(key).raw(), expected);
            EXPECT_EQ(row.has(key), expected != nullptr);
        }
    }
    EXPECT_EQ(table.rows()[2].getString("name"), "c\"d新");
    EXPECT_EQ(table.rows()[3].getInt("id"), 4);
    EXPECT_EQ(table.rows()[4].getInt("id", -1), -1);
    EXPECT_EQ(table.rows()[1].getInt("level_10"), 101);
}

TEST(JsonNestingTest, CountsOnlyBracketsOutsideStrings) {
    const std::string deepest = std::string(64, '[') + std::string(64, ']');
    const std::string tooDeep = std::string(65, '[') + std::string(65, ']');
    const std::string quoted = "[\"" + std::string(100, '[') + "\"]";
    const struct {
        std::string text;
        bool within;
    } cases[] = {
        {"", true},
        {deepest, true},
        {tooDeep, false},
        {"{\"a\":" + deepest + "}", false},
        {std::string(40, '[') + std::string(40, ']') + std::string(40, '[') + std::string(40, ']'), true},
        {quoted, true},
        {"[\"\\\"" + std::string(100, '{') + "\"]", true},  // an escaped quote keeps the string open
        {"[\"\\\\\"" + std::string(65, '{'), false},        // an escaped backslash does not
        {"\"unterminated " + std::string(100, '['), true},
        {"\"ends in a backslash\\", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(jsonNestingWithin(c.text, kMaxJsonNesting), c.within);
    }
    EXPECT_TRUE(JsonTable::parse("{\"data\":[{\"note\":\"" + std::string(200, '{') + "\"}]}").size() == 1);
    EXPECT_EQ(JsonTable::parse(tooDeep).problems().size(), 1u);
}

}  // namespace
