/*
 * Checks how Files writes, reads and parses property lists: round trips, text from other writers,
 * nesting depth, damaged input and failed writes. Tests that touch the disk build names with
 * path() below files.writablePath(), and slurp() shows the raw bytes behind a read.
 * Files::parsePlist is tested on strings alone, with nested() making the deep documents. Trace
 * holds the "warn." records and LogCapture the log text, so a test can tell a missing file, which
 * stays quiet, from a damaged or misshapen one, which does not.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/Log.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "support/PlatformFixture.h"
#include "testing/Hooks.h"

using namespace pf;

namespace {

class PlistTest : public testsupport::PlatformFixture {
protected:
    Files& files = Files::instance();
    std::string path(const std::string& name) const { return files.writablePath() + name; }
    // Binary mode keeps line ends and zero bytes as they are on disk. A file that can't be opened
    // gives an empty string.
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(PlistTest, EveryShapeRoundTrips) {
    ValueList ints;
    // Runs from -3000 to 49000, so negative numbers, zero and the order of 53 entries are covered.
    for (int i = -3; i < 50; ++i) ints.push_back(Value(i * 1000));
    ValueDict pairs{{"1-1", Value(3)}, {"8-10", Value(0)}};
    // "g2" holds an empty list, which has to come back as a list and not as null or an empty map.
    ValueDict groups{{"g1", Value(ValueList{Value(1), Value(2)})}, {"g2", Value(ValueList{})}};
    ValueList dicts{
        Value(ValueDict{{"id", Value(1)}, {"rate", Value(0.1)}, {"on", Value(true)}}),
        Value(
            ValueDict{{"name", Value("<&>\"' 日本\r\n\t ")}, {"off", Value(false)}, {"big", Value(int64_t{1} << 40)}})};
    // "text" is a single space, which a reader that trims strings would lose. "control" has bytes
    // that XML 1.0 does not allow, such as 0x01, next to the "]]>" that ends a CDATA section.
    ValueDict mixed{{"text", Value(" ")},
                    {"empty", Value("")},
                    {"control", Value("\x01\x1f]]>\x7f")},
                    {"neg", Value(-0.5)},
                    {"nested", Value(pairs)}};

    ASSERT_TRUE(files.writePlist(path("ints.plist"), ints));
    ASSERT_TRUE(files.writePlist(path("pairs.plist"), pairs));
    ASSERT_TRUE(files.writePlist(path("groups.plist"), groups));
    ASSERT_TRUE(files.writePlist(path("dicts.plist"), dicts));
    ASSERT_TRUE(files.writePlist(path("mixed.plist"), mixed));
    EXPECT_EQ(files.readPlistList(path("ints.plist")), ints);
    EXPECT_EQ(files.readPlistMap(path("pairs.plist")), pairs);
    EXPECT_EQ(files.readPlistMap(path("groups.plist")), groups);
    EXPECT_EQ(files.readPlistList(path("dicts.plist")), dicts);
    EXPECT_EQ(files.readPlistMap(path("mixed.plist")), mixed);
    std::string text = slurp(path("pairs.plist"));
    // One XML declaration, first, so that any plist or XML reader takes the file.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">", 0), 0u) << text;
    // The search starts at index 1 to pass over the declaration at index 0, so a hit would be a
    // second one.
    EXPECT_EQ(text.find("<?xml", 1), std::string::npos) << text;
    EXPECT_NE(text.find("<key>1-1</key>"), std::string::npos);
    EXPECT_EQ(Trace::instance().channel("warn.").size(), 0u);
}

TEST_F(PlistTest, ReadsStandardFilesWrittenElsewhere) {
    // The blanks around 12 and the tabs between elements must not change the values, "&amp;" has
    // to decode to "&", and the empty dict element has to give an empty map.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//X//DTD PLIST 1.0//EN\" \"http://example.invalid/plist.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>a</key>\n\t<integer> 12 </integer>\n"
        "\t<key>b</key>\n\t<real>2.5</real>\n\t<key>c</key>\n\t<array>\n\t\t<true/>\n\t\t<string>x &amp; y</string>\n"
        "\t</array>\n\t<key>d</key>\n\t<dict/>\n</dict>\n</plist>\n";
    Value v;
    ASSERT_EQ(Files::parsePlist(text, v), PlistStatus::Ok);
    ValueDict want{{"a", Value(12)},
                   {"b", Value(2.5)},
                   {"c", Value(ValueList{Value(true), Value("x & y")})},
                   {"d", Value(ValueDict{})}};
    EXPECT_EQ(v, Value(want));
    // Files from earlier versions carry the declaration twice.
    ASSERT_EQ(Files::parsePlist("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + text, v), PlistStatus::Ok);
    EXPECT_EQ(v, Value(want));
}

// Wraps leaf in depth containers, arrays at even levels and dicts at odd ones, then closes them in
// reverse. nested(2, leaf) opens an array, then a dict with the key k, puts leaf there as its
// value and closes the dict before the array.
std::string nested(int depth, const std::string& leaf) {
    std::string s = "<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) s += i % 2 ? "<dict><key>k</key>" : "<array>";
    s += leaf;
    for (int i = depth - 1; i >= 0; --i) s += i % 2 ? "</dict>" : "</array>";
    return s + "</plist>";
}

TEST_F(PlistTest, NestingBeyondSixtyFourLevelsIsDamageNotACrash) {
    Value v;
    // The outer plist element is not one of the 64 levels. This parse also fills v, so the isNull
    // check below shows that a refused parse clears it.
    EXPECT_EQ(Files::parsePlist(nested(64, "<integer>7</integer>"), v), PlistStatus::Ok);
    // 65 is the first depth refused. At 100000 the innermost dict has a key without a value, which
    // is damage too, yet the depth error must be the one reported, so parsing has to stop on the
    // way down.
    const std::pair<int, const char*> refused[] = {{65, "<integer>7</integer>"}, {100000, ""}};
    for (const auto& [depth, leaf] : refused) {
        std::string error;
        EXPECT_EQ(Files::parsePlist(nested(depth, leaf), v, &error), PlistStatus::Corrupt) << depth;
        EXPECT_EQ(error, "nested deeper than 64 levels") << depth;
        EXPECT_TRUE(v.isNull());
    }
}

TEST_F(PlistTest, MissingReadsEmptyAndDamagedIsReportedNotTakenForEmpty) {
    Value v;
    EXPECT_EQ(files.readPlist(path("none.plist"), v), PlistStatus::Missing);
    EXPECT_TRUE(files.readPlistMap(path("none.plist")).empty());
    EXPECT_TRUE(Trace::instance().channel("warn.").empty());

    // The last entry needs its explicit length: read as a plain C string it would end at the first
    // zero byte and repeat the empty case.
    const std::string damaged[] = {
        "",
        "<plist version=\"1.0\"><array><integer>1</integer>",                    // cut short
        "<plist version=\"1.0\"><array><integer>one</integer></array></plist>",  // bad number
        "<plist version=\"1.0\"><dict><key>a</key></dict></plist>",              // key without value
        "<plist version=\"1.0\"><dict><integer>1</integer></dict></plist>",      // value without key
        "<plist version=\"1.0\"><array><blob/></array></plist>",                 // unknown element
        "<notplist/>",
        std::string("\0\0\0\0", 4),
    };
    int n = 0;
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(n);
        std::string p = path("bad" + std::to_string(n++) + ".plist");
        { std::ofstream(p, std::ios::binary) << bytes; }
        // A fresh capture for each file, so a log line about an earlier one can't satisfy the
        // check below.
        LogCapture cap;
        EXPECT_EQ(files.readPlist(p, v), PlistStatus::Corrupt);
        EXPECT_TRUE(v.isNull());
        EXPECT_TRUE(files.readPlistList(p).empty());
        EXPECT_TRUE(cap.contains("plist_corrupt"));
        EXPECT_EQ(slurp(p), bytes) << "a read never rewrites a damaged file";
    }
}

TEST_F(PlistTest, RewritingADamagedFileKeepsTheDamagedCopyAside) {
    std::string p = path("deck.plist");
    { std::ofstream(p) << "<plist version=\"1.0\"><array><integer>5</integ"; }
    Value v;
    ASSERT_EQ(files.readPlist(p, v), PlistStatus::Corrupt);
    // The write finds damaged bytes in its way and must move them to ".corrupt-1" before the new
    // list takes the name.
    ASSERT_TRUE(files.writePlist(p, ValueList{Value(1)}));
    EXPECT_EQ(slurp(p + ".corrupt-1"), "<plist version=\"1.0\"><array><integer>5</integ");
    EXPECT_EQ(files.readPlistList(p), (ValueList{Value(1)}));
    ASSERT_TRUE(files.writePlist(p, ValueList{Value(2)}));  // a good file is simply replaced
    EXPECT_FALSE(files.exists(p + ".corrupt-2"));
}

TEST_F(PlistTest, WrongShapeReadsEmptyWithAWarning) {
    ASSERT_TRUE(files.writePlist(path("list.plist"), ValueList{Value(1)}));
    EXPECT_TRUE(files.readPlistMap(path("list.plist")).empty());
    EXPECT_EQ(Trace::instance().channel("warn.plist_shape").size(), 1u);
    // With the rename made to fail, writePlist must return false and leave the list {1} readable,
    // which rules out writing straight into the target file.
    pf::testing::failNextRename();
    EXPECT_FALSE(files.writePlist(path("list.plist"), ValueList{Value(2)}));
    EXPECT_EQ(files.readPlistList(path("list.plist")), (ValueList{Value(1)}));
}

}  // namespace
