/*
 * Checks arbitrary-size integers through their decimal text, because most of the values do not fit
 * a built-in type. Parsing, arithmetic and conversion are taken in turn, and the last test also
 * reads the trace, where a division by zero leaves its warning.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/Trace.h"
#include "bigint/BigInteger.h"
#include "support/PlatformFixture.h"

using pf::BigInteger;

namespace {

class BigIntegerTest : public testsupport::PlatformFixture {};

TEST_F(BigIntegerTest, ParsesOnlySignAndDigits) {
    struct Case {
        const char* text;
        bool ok;
        const char* value;
    };
    // The whole text must be one optional sign followed by at least one digit. A leading plus and
    // leading zeros vanish from the value, and refused text yields 0, so only the flag tells it
    // from a real "0".
    const Case cases[] = {
        {"0", true, "0"},     {"123456789012345678901234567890", true, "123456789012345678901234567890"},
        {"-42", true, "-42"}, {"+7", true, "7"},
        {"007", true, "7"},   {"", false, "0"},
        {"-", false, "0"},    {" 1", false, "0"},
        {"1 ", false, "0"},   {"1e5", false, "0"},
        {"0x10", false, "0"}, {"12a", false, "0"},
        {"--1", false, "0"},  {"1.5", false, "0"},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a parse that never sets the flag
        // fails.
        bool ok = !c.ok;
        BigInteger v = BigInteger::fromString(c.text, &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v.toString(), c.value) << c.text;
    }
}

TEST_F(BigIntegerTest, ArithmeticTruncatesTowardZero) {
    BigInteger big = BigInteger::fromString("100000000000000000000");
    EXPECT_EQ((big + 1).toString(), "100000000000000000001");
    EXPECT_EQ((big - big * 2).toString(), "-100000000000000000000");
    EXPECT_EQ((big * big).toString(), "10000000000000000000000000000000000000000");
    EXPECT_EQ((big / 3).toString(), "33333333333333333333");
    // The remainder takes the dividend's sign, keeping quotient * divisor + remainder equal to the
    // dividend: -3 * 2 + -1 = -7.
    EXPECT_EQ((BigInteger(-7) / 2).toString(), "-3");
    EXPECT_EQ((BigInteger(-7) % 2).toString(), "-1");
    EXPECT_EQ((BigInteger(7) % BigInteger(-2)).toString(), "1");
    BigInteger acc;
    EXPECT_TRUE(acc.isZero());
    // The running value goes 5, 20, 18, 6.
    acc += 5;
    acc *= BigInteger(4);
    acc -= 2;
    acc /= 3;
    EXPECT_EQ(acc.toInt(), 6);
    EXPECT_TRUE(BigInteger(-3) < BigInteger(2));
    EXPECT_TRUE(big > BigInteger(INT64_MAX));
    EXPECT_EQ(BigInteger(-3).abs(), BigInteger(3));
    EXPECT_EQ(BigInteger(-3).sign(), -1);
}

TEST_F(BigIntegerTest, ConversionsSaturateAndDivisionByZeroWarns) {
    BigInteger huge = BigInteger::fromString("99999999999999999999999");
    EXPECT_EQ(huge.toInt64(), INT64_MAX);
    EXPECT_EQ((-huge).toInt64(), INT64_MIN);
    EXPECT_EQ(huge.toInt(), INT_MAX);
    EXPECT_EQ((-huge).toInt(), INT_MIN);
    EXPECT_DOUBLE_EQ(BigInteger::fromString("12345678901234567890").toDouble(), 12345678901234567890.0);
    EXPECT_EQ(BigInteger::fromDouble(-2.9).toString(), "-2");
    EXPECT_EQ(BigInteger::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(BigInteger::fromDouble(std::numeric_limits<double>::quiet_NaN()).toString(), "0");
    // Dividing by zero returns zero instead of stopping the program. Quotient and remainder warn
    // once each, hence the two records below.
    EXPECT_TRUE((huge / 0).isZero());
    EXPECT_TRUE((huge % BigInteger()).isZero());
    EXPECT_EQ(pf::Trace::instance().channel("warn.bigint_div0").size(), 2u);
}

}  // namespace
