// Lookups of a row by an int column agree with walking the rows in order, whatever the
// rows hold: duplicates, missing or mistyped keys, a value of 0, non-object rows. The
// nesting check run before every parse counts only brackets outside strings.

#include <gtest/gtest.h>

#include "Manager/JsonRow.h"

namespace {

const JsonRow* walk(const JsonTable& table, std::string_view key, int value)
{
    for (const auto& row : table.rows()) {
        if (row.getInt(key) == value) {
            return &row;
        }
    }
    return nullptr;
}

TEST(JsonTableIndexTest, FindsTheRowAWalkInOrderWouldFind)
{
    const JsonTable table = JsonTable::parse(
        R"({"data":[{"level":2,"id":7},{"level":1},{"level":2,"id":8},{"id":9},{"level":"3"},)"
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

TEST(JsonNestingTest, CountsOnlyBracketsOutsideStrings)
{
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
        {"[\"\\\"" + std::string(100, '{') + "\"]", true},       // an escaped quote keeps the string open
        {"[\"\\\\\"" + std::string(65, '{'), false},             // an escaped backslash does not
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

} // namespace
