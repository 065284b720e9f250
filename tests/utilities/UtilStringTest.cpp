/*
 * Checks text helpers on tables of edge cases, then the lookup of translated texts in real files.
 * The lookup depends on process-wide state: the resource root, the search paths, the device
 * language and a table kept after it is first read. Its fixture therefore points the resource root
 * at a temporary directory, drops the table on the way in and out, and puts the root and paths
 * back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Core/UtilString.h"
#include "app/Device.h"
#include "files/Files.h"
#include "support/PlatformFixture.h"

namespace {

using Pieces = std::vector<std::string>;

// The delimiter text is a set of single characters, so "\r\n" cuts at either one and the empty
// piece between them is dropped. Emptiness is judged before trimming: "a;;b" gives two pieces,
// while "a; ;b" keeps its blank middle as "". Trimming takes surrounding blanks and both kinds of
// quotes. With no delimiters the whole text is one piece.
TEST(UtilStringTest, SplitDropsEmptyPiecesAndKeepsTrimmedOnes) {
    struct Case {
        std::string text;
        std::string delimiters;
        Pieces expected;
    };
    const std::vector<Case> cases = {
        {"a;;b", ";", {"a", "b"}},
        {"a; ;b", ";", {"a", "", "b"}},
        {" a ; \"b\" ", ";", {"a", "b"}},
        {"X\r\nY\nZ", "\r\n", {"X", "Y", "Z"}},
        {";a;", ";", {"a"}},
        {"", ";", {}},
        {";;;", ";", {}},
        {"'key' = \"値\"", "=", {"key", "値"}},
        {"abc", "", {"abc"}},
        {"a,b;c", ",;", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilString::split(c.text, c.delimiters), c.expected) << c.text;
    }
}

// The argument itself is changed as well as returned, so callers must pass a string they can
// afford to lose. Text made of nothing but blanks has to end as "" without running past its end.
TEST(UtilStringTest, TrimInPlace) {
    std::string s = " \t hello \n";
    EXPECT_EQ(UtilString::trim(s), "hello");
    EXPECT_EQ(s, "hello");
    std::string blanks = "  \r\n";
    EXPECT_EQ(UtilString::trim(blanks), "");
    std::string custom = "xxhixx";
    EXPECT_EQ(UtilString::trim(custom, "x"), "hi");
}

// The search resumes after the inserted text. Replacing "a" by "aa" in "aaa" would otherwise find
// its own output and never finish; here it gives six letters. An empty search text would match
// everywhere, so it leaves the input as it is.
TEST(UtilStringTest, ReplaceNeverRescansItsReplacement) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"aaa", "a", "aa", "aaaaaa"}, {"%d個", "%d", "3", "3個"},
        {"abcabc", "bc", "", "aa"},   {"abc", "", "x", "abc"},
        {"", "a", "b", ""},           {"ソウルとソウル", "ソウル", "コイン", "コインとコイン"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilString::replace(c.text, c.from, c.to), c.expected) << c.text;
    }
}

TEST(UtilStringTest, Utf8LengthStopsAtTheEndOfACutSequence) {
    struct Case {
        std::string text;
        int length;
    };
    // Code points are counted, not bytes: the fourth row holds characters of 1, 2, 3 and 4 bytes
    // and counts 4. In the last three rows a lead byte promises more bytes than follow. The cut
    // character counts as one and the reading must stop at the end of the string: two whole
    // characters plus two bytes of a third make 3.
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 3},
        {"生命体", 3},
        {"aé生😀", 4},
        {std::string("生命\xE4\xBD"), 3},
        {std::string("\xF0"), 1},
        {std::string("ab\xC3"), 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilString::getUTF8StringLength(c.text), c.length) << c.text.size();
    }
}

// A zero or negative length gives an empty string, so the count must not be turned into an
// unsigned size first. No draw is scripted here, which leaves length and alphabet as the things to
// check.
TEST(UtilStringTest, RandomStringIsDigits) {
    EXPECT_EQ(UtilString::getRandomString(0), "");
    EXPECT_EQ(UtilString::getRandomString(-3), "");
    const std::string s = UtilString::getRandomString(32);
    ASSERT_EQ(s.size(), 32u);
    EXPECT_EQ(s.find_first_not_of("0123456789"), std::string::npos);
}

class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Files& files = pf::Files::instance();
        savedRoot_ = files.resourceRoot();
        savedPaths_ = files.searchPaths();
        dir_ = testsupport::makeTempDir("ardelane-l10n");
        std::filesystem::create_directories(dir_ / "ja.lproj");
        files.setResourceRoot(dir_.string());
        files.clearSearchPaths();
        // Comes after the root is switched, so that the next lookup reads from the temporary
        // directory and not from a table loaded by an earlier test.
        UtilString::resetLocalizedTable();
    }
    void TearDown() override {
        pf::Files& files = pf::Files::instance();
        files.setResourceRoot(savedRoot_);
        files.clearSearchPaths();
        // The paths go back in their saved order, onto a list that was emptied first so that none
        // appears twice.
        for (const std::string& p : savedPaths_) {
            files.addSearchPath(p);
        }
        // Without this, later tests would still get texts from the directory deleted below. The
        // language is not saved by SetUp; it is set to "ja" whatever it was before.
        UtilString::resetLocalizedTable();
        pf::Device::instance().setLanguage("ja");
        std::filesystem::remove_all(dir_);
    }
    void writeStrings(const std::string& text, const char* folder = "ja.lproj") {
        std::filesystem::create_directories(dir_ / folder);
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before the test looks anything up.
        std::ofstream(dir_ / folder / "Localizable.strings") << text;
    }

    std::filesystem::path dir_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(LocalizedStringTest, ReadsPairsAndFallsBack) {
    // Must run before the file is written: it shows that a failed read is not remembered as an
    // empty table.
    EXPECT_EQ(UtilString::LocalizedString("title", "fallback"), "fallback");
    // Uneven blanks around the equals sign and semicolon are accepted, and the line without a pair
    // is skipped without losing its neighbours.
    writeStrings("\"title\" = \"タイトル\";\n \"ok\"=\"はい\" ;\nbroken;\n");
    // The first call found no file, so the table is read now.
    EXPECT_EQ(UtilString::LocalizedString("title", "fallback"), "タイトル");
    EXPECT_EQ(UtilString::LocalizedString("ok", "x"), "はい");
    EXPECT_EQ(UtilString::LocalizedString("broken", "x"), "x");
    EXPECT_EQ(UtilString::LocalizedString("missing", "x"), "x");
    EXPECT_EQ(UtilString::LocalizedString(nullptr, "x"), "x");
}

TEST_F(LocalizedStringTest, OtherLanguagesUseEnglishOnlyWhenItIsThere) {
    writeStrings("\"ok\" = \"はい\";");
    pf::Device::instance().setLanguage("en");
    // Only the Japanese file exists at this point, so it serves an English device too and the
    // caller's fallback is not used.
    EXPECT_EQ(UtilString::LocalizedString("ok", "x"), "はい");

    // The Japanese table is already loaded and would go on answering. After the reset both files
    // exist, and the English one wins.
    UtilString::resetLocalizedTable();
    pf::Files::instance().clearSearchPaths();
    writeStrings("\"ok\" = \"OK\";", "en.lproj");
    EXPECT_EQ(UtilString::LocalizedString("ok", "x"), "OK");
}

}  // namespace
