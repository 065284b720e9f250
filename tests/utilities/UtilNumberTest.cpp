/*
 * Checks number and colour helpers against hand-worked tables. The random tests replace the shared
 * generator's next raw 32-bit draw with a scripted one, so a result that is normally random has a
 * single right answer. The script lives in a process-wide object, which is why the fixture clears
 * it after each test. Grouping, multiplication and colour splitting take no random input and
 * compare plain results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/UtilColor.h"
#include "Core/UtilNumber.h"
#include "time/Random.h"

namespace {

class UtilNumberTest : public ::testing::Test {
protected:
    void TearDown() override { pf::Random::system().clearScript(); }
    void script(std::vector<uint32_t> values) { pf::Random::system().script(std::move(values)); }
};

// A draw r maps to a + r % (b - a + 1): for 1..6 and r = 7 that is 1 + 7 % 6 = 2. The full int
// range holds 2^32 values, a span that wraps to 0 in 32 bits, so the last draw must still reach
// INT_MAX. A reversed range is not swapped but yields its first argument: 9, 2 with r = 3 gives 9,
// where swapping would give 5.
TEST_F(UtilNumberTest, RandomIntegerIncludesBothEnds) {
    struct Case {
        int a, b;
        uint32_t r;
        int expected;
    };
    const std::vector<Case> cases = {
        {1, 6, 7, 2},
        {1, 6, 0, 1},
        {1, 6, 5, 6},
        {1, 6, UINT32_MAX, 1 + static_cast<int>(UINT32_MAX % 6)},
        {-3, 3, 0, -3},
        {-3, 3, 6, 3},
        {5, 5, 12345, 5},
        {INT_MIN, INT_MAX, 0, INT_MIN},
        {INT_MIN, INT_MAX, UINT32_MAX, INT_MAX},
        {9, 2, 3, 9},
    };
    for (const Case& c : cases) {
        script({c.r});
        EXPECT_EQ(UtilNumber::getRandomInteger(c.a, c.b), c.expected) << c.a << ".." << c.b << " r=" << c.r;
    }
}

// A draw is taken as a share of 2^32, so 1u << 31 is one half: 10 + 0.5 * (20 - 10) = 15.
TEST_F(UtilNumberTest, RandomFloatStaysBelowItsUpperEnd) {
    script({0});
    EXPECT_FLOAT_EQ(UtilNumber::getRandomFloat(0.f, 100.f), 0.f);
    script({1u << 31});
    EXPECT_FLOAT_EQ(UtilNumber::getRandomFloat(0.f, 100.f), 50.f);
    script({1u << 31});
    EXPECT_FLOAT_EQ(UtilNumber::getRandomFloat(10.f, 20.f), 15.f);
    for (const auto& [a, b] :
         std::vector<std::pair<float, float>>{{0.f, 100.f}, {0.f, 1.f}, {-1.f, 1.f}, {5.f, 5.0001f}}) {
        // The largest draw is the hard one: UINT32_MAX converted to float rounds up to 2^32, which
        // would make the share exactly 1 and return b. The range 5 to 5.0001 adds a second trap,
        // as floats there lie so close to b that the final addition can round up to it even with a
        // share below 1.
        script({UINT32_MAX});
        const float f = UtilNumber::getRandomFloat(a, b);
        EXPECT_LT(f, b);
        EXPECT_GE(f, a);
    }
}

TEST_F(UtilNumberTest, ThousandsGrouping) {
    struct Case {
        // Wide enough for both overloads; the values themselves must stay within int, because the
        // loop casts them down for the first check.
        int64_t n;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {10000, "10,000"},
        {100001, "100,001"},
        {10000000, "10,000,000"},
        {-10000000, "-10,000,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilNumber::stringWithDigit(static_cast<int>(c.n)), c.text);
        EXPECT_EQ(UtilNumber::stringWithDigit(pf::BigInteger(c.n)), c.text);
    }
    // These go past int, and the second, at 10^21, past 64 bits too, so grouping has to work on
    // the digits and not on a machine integer. The minus sign is no digit and must not shift the
    // groups.
    EXPECT_EQ(UtilNumber::stringWithDigit(pf::BigInteger::fromString("123456789012345")), "123,456,789,012,345");
    EXPECT_EQ(UtilNumber::stringWithDigit(pf::BigInteger::fromString("-1000000000000000000000")),
              "-1,000,000,000,000,000,000,000");
}

// The factor counts as whole hundredths, rounded to the nearest, and the division by 100 drops the
// rest: 7 x 1.5 is 7 * 150 / 100 = 10. Rounding matters because 0.53f is stored slightly below
// 0.53 and cutting it would give 52. It also turns 0.999 into 100 hundredths, so 100 stays 100.
// The 30-digit row fails if the product ever passes through a float.
TEST_F(UtilNumberTest, MultiCountsTwoDecimals) {
    struct Case {
        const char* n;
        float f;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"100", 1.2f, "120"},
        {"7", 1.5f, "10"},
        {"100", 0.53f, "53"},
        {"100", 3.0f, "300"},
        {"1000", 0.01f, "10"},
        {"100", 0.999f, "100"},
        {"100", 0.f, "0"},
        {"100", -1.5f, "-150"},
        {"123456789012345678901234567890", 2.5f, "308641972530864197253086419725"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilNumber::multi(pf::BigInteger::fromString(c.n), c.f).toString(), c.expected)
            << c.n << " x " << c.f;
    }
}

TEST(UtilColorTest, ChannelsFromHex) {
    EXPECT_EQ(UtilColor::getColorForHex(0x123456), pf::Rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(UtilColor::getColorForHex(0xFF8000, 128), pf::Rgba(0xFF, 0x80, 0x00, 128));
    // The alpha argument is on the 0 to 255 scale like the channels, so 255 comes out as 1 and
    // 0x33 as 51 / 255 = 0.2.
    const pf::RgbaF f = UtilColor::getColor4fForHex(0xFF0033, 255.f);
    EXPECT_FLOAT_EQ(f.r, 1.f);
    EXPECT_FLOAT_EQ(f.g, 0.f);
    EXPECT_FLOAT_EQ(f.b, 0x33 / 255.f);
    EXPECT_FLOAT_EQ(f.a, 1.f);
}

}  // namespace
