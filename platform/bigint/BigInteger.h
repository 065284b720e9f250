#pragma once
// Arbitrary-precision integers on GMP. Decimal text in and out; division and
// remainder truncate toward zero; division by zero gives 0 and records
// warn.bigint_div0.
#include <gmp.h>

#include <cstdint>
#include <string>

namespace pf {

class BigInteger {
public:
    BigInteger();
    BigInteger(int64_t v);
    BigInteger(int v) : BigInteger(static_cast<int64_t>(v)) {}
    BigInteger(long long v) : BigInteger(static_cast<int64_t>(v)) {}
    BigInteger(const BigInteger& o);
    BigInteger(BigInteger&& o) noexcept;
    BigInteger& operator=(const BigInteger& o);
    BigInteger& operator=(BigInteger&& o) noexcept;
    ~BigInteger();

    // An optional sign and decimal digits only; anything else gives 0 with
    // *ok false.
    static BigInteger fromString(const std::string& text, bool* ok = nullptr);
    static BigInteger fromDouble(double v);  // truncates; NaN and infinities give 0
    std::string toString() const;

    BigInteger operator-() const;
    BigInteger& operator+=(const BigInteger& o);
    BigInteger& operator-=(const BigInteger& o);
    BigInteger& operator*=(const BigInteger& o);
    BigInteger& operator/=(const BigInteger& o);
    BigInteger& operator%=(const BigInteger& o);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }
    friend BigInteger operator+(BigInteger a, int64_t b) { return a += BigInteger(b); }
    friend BigInteger operator-(BigInteger a, int64_t b) { return a -= BigInteger(b); }
    friend BigInteger operator*(BigInteger a, int64_t b) { return a *= BigInteger(b); }
    friend BigInteger operator/(BigInteger a, int64_t b) { return a /= BigInteger(b); }
    friend BigInteger operator%(BigInteger a, int64_t b) { return a %= BigInteger(b); }

    int compare(const BigInteger& o) const;
    friend bool operator==(const BigInteger& a, const BigInteger& b) { return a.compare(b) == 0; }
    friend bool operator!=(const BigInteger& a, const BigInteger& b) { return a.compare(b) != 0; }
    friend bool operator<(const BigInteger& a, const BigInteger& b) { return a.compare(b) < 0; }
    friend bool operator<=(const BigInteger& a, const BigInteger& b) { return a.compare(b) <= 0; }
    friend bool operator>(const BigInteger& a, const BigInteger& b) { return a.compare(b) > 0; }
    friend bool operator>=(const BigInteger& a, const BigInteger& b) { return a.compare(b) >= 0; }

    int sign() const;
    BigInteger abs() const;
    bool isZero() const { return sign() == 0; }
    int64_t toInt64() const;  // saturating
    int toInt() const;        // saturating
    double toDouble() const;

private:
    mpz_t v_;
};

}  // namespace pf
