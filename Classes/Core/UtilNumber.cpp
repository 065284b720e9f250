/*
 * Draws random numbers within a range, groups digits and scales by hundredths. Both
 * stringWithDigit overloads hand groupDigits a magnitude and a separate sign, so the minus is
 * never counted as a digit. The random functions take a number from the source even when the range
 * turns out to be unusable.
 */
#include "Core/UtilNumber.h"

#include <cmath>
#include <cstdint>

#include "time/Random.h"

namespace {

std::string groupDigits(const std::string& digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) {
        out += '-';
    }
    // The first group has 1 to 3 digits. "1234567" has lead 1, so commas go before indexes 1 and
    // 4: "1,234,567".
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Below lead the unsigned subtraction wraps around; the last test rejects those positions.
        if (i != 0 && (i - lead) % 3 == 0 && i >= lead) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

}  // namespace

int UtilNumber::getRandomInteger(int a, int b) {
    const uint32_t r = pf::Random::system().next32();
    if (a > b) {
        return a;
    }
    // Unsigned 32-bit arithmetic; a span of the whole int range wraps to 0.
    const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
    // A span of 0 stands for all 2^32 values, where r is used whole and the remainder would divide
    // by zero. For -2 to 3 the span is 6, and r = 10 gives offset 4, so 2.
    const uint32_t offset = span == 0 ? r : r % span;
    return static_cast<int>(static_cast<uint32_t>(a) + offset);
}

float UtilNumber::getRandomFloat(float a, float b) {
    const uint32_t r = pf::Random::system().next32();
    if (!(a < b)) {
        return a;
    }
    // In double, then kept below b: in float, r = 2^32 - 1 would round to b itself.
    const double v = static_cast<double>(a) +
                     static_cast<double>(r) * (static_cast<double>(b) - static_cast<double>(a)) / 4294967296.0;
    float f = static_cast<float>(v);
    // Narrowing to float can round up to b, so the result moves to the next float towards a.
    if (f >= b) {
        f = std::nextafter(b, a);
    }
    if (f < a) {
        f = a;
    }
    return f;
}

std::string UtilNumber::stringWithDigit(int n) {
    // In 64 bits: |INT_MIN| does not fit an int.
    const int64_t v = n;
    const uint64_t magnitude = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
    return groupDigits(std::to_string(magnitude), v < 0);
}

std::string UtilNumber::stringWithDigit(const pf::BigInteger& n) {
    return groupDigits(n.abs().toString(), n.sign() < 0);
}

pf::BigInteger UtilNumber::multi(const pf::BigInteger& n, float f) {
    const double value = static_cast<double>(f);
    if (!std::isfinite(value)) {
        return pf::BigInteger();
    }
    const double whole = std::trunc(value);
    // Rounded, not truncated: 0.53f × 100 is 52.99… and 1.2f - 1 is 0.19999… in double.
    const int64_t hundredths = static_cast<int64_t>(std::llround((value - whole) * 100.0));
    // For n = 50 and f = 1.2 this is 50 + (50 × 20) / 100 = 60. Multiplying before dividing keeps
    // small n from losing its hundredths.
    return n * pf::BigInteger::fromDouble(whole) + (n * hundredths) / 100;
}

int UtilNumber::timesHundred(double rate) {
    const double v = std::round(rate * 100.0);
    // Only NaN differs from itself. It has to be caught before the cast, as do values beyond the
    // int range.
    if (!(v == v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return 2147483647;
    }
    if (v <= -2147483648.0) {
        return -2147483647 - 1;
    }
    return static_cast<int>(v);
}
