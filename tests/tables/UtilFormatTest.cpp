// Table texts are filled with our own formatter: one documented placeholder, the rest literal.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Core/UtilFormat.h"

namespace {

// One call of formatOne. Arg takes numbers and texts alike, so the table can also pair a
// placeholder with a value of the other kind.
struct FormatCase {
    const char* text;
    UtilFormat::Arg value;
    const char* expected;
};

TEST(UtilFormatTest, FillsOnlyTheFirstDocumentedPlaceholder) {
    const FormatCase cases[] = {
        {"攻撃力が%.1f倍になる", 1.5, "攻撃力が1.5倍になる"},
        {"%.2f", 1.005f, "1.00"},
        {"%.0f秒", 2.6, "3秒"},
        {"%f", 0.25, "0.250000"},
        {"%d%%", 15, "15%"},
        {"%d回", 2.9, "2回"},
        {"%d", -2.9, "-2"},
        {"%s様", "ゲスト", "ゲスト様"},
        {"%s", 7, "7"},
        {"%s", 1.5, "1.5"},
        {"%f", "text", "0.000000"},
        {"%d and %d", 1, "1 and %d"},
        {"%s%s%s%n", "x", "x%s%s%n"},
        {"%n%x%p%ld %d", 4, "%n%x%p%ld 4"},
        {"100%", 1, "100%"},
        {"%", 1, "%"},
        {"%.f %d", 3, "%.f 3"},
        {"%.21f|%.20f", 0.5, "%.21f|0.50000000000000000000"},
        {"%.123f", 1.0, "%.123f"},
        {"%%d", 5, "%d"},
        {"", 5, ""},
        {"no placeholder", 5, "no placeholder"},
    };
    // The rows fix these rules: %d cuts toward zero (2.9 gives 2, -2.9 gives -2), while %.0f
    // rounds (2.6 gives 3). 1.005f lies just below 1.005 and so prints 1.00. Decimals go up to 20,
    // and %.21f stays literal. %% is consumed as a pair first, so "%%d" yields "%d" and fills
    // nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UtilFormat::formatOne(c.text, c.value), c.expected);
    }
}

TEST(UtilFormatTest, ExtremeNumbersStayBounded) {
    // A plain cast to an integer would be undefined for these values, so NaN becomes 0 and numbers
    // out of range stop at the 64-bit limits.
    EXPECT_EQ(UtilFormat::formatOne("%d", std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(UtilFormat::formatOne("%d", 1e300), "9223372036854775807");
    EXPECT_EQ(UtilFormat::formatOne("%d", -1e300), "-9223372036854775808");
    EXPECT_EQ(UtilFormat::formatOne("%.1f", std::numeric_limits<double>::infinity()), "inf");
    // The longest fixed text there is: 309 digits and 20 decimals.
    const std::string big = UtilFormat::formatOne("%.20f", std::numeric_limits<double>::max());
    EXPECT_EQ(big.size(), 309u + 1u + 20u);
    // With no value to fill in, only %% is reduced and %d stays as written.
    EXPECT_EQ(UtilFormat::formatNone("50%%オフ %d"), "50%オフ %d");
}

TEST(UtilFormatTest, MissionTitlesFillOnlyTheirTextPlaceholders) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    };
    // Values go to %s in order, and %d or %f uses none up. A %s without a value becomes empty
    // ("%s%s" with 30 gives "30"), and a surplus value is ignored.
    const std::vector<Case> cases = {
        {"%s連鎖以上を%s回決めよう", {"5", "3"}, "5連鎖以上を3回決めよう"},
        {"%d%n%s", {"1"}, "%d%n1"},
        {"%s%s", {"30"}, "30"},
        {"100%%達成 %s %f %", {"7", "8"}, "100%達成 7 %f %"},
        {"シェアしよう", {}, "シェアしよう"},
        {"%", {"1"}, "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The views point into c.values, which outlives the call.
        const std::string_view a = c.values.size() > 0 ? std::string_view(c.values[0]) : std::string_view();
        const std::string_view b = c.values.size() > 1 ? std::string_view(c.values[1]) : std::string_view();
        // The length of a braced list is fixed in the source, so each count of values needs its
        // own call.
        const std::string out = c.values.empty()       ? UtilFormat::formatTexts(c.text, {})
                                : c.values.size() == 1 ? UtilFormat::formatTexts(c.text, {a})
                                                       : UtilFormat::formatTexts(c.text, {a, b});
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
