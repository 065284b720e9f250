#include "bigint/BigInteger.h"

#include <climits>
#include <cmath>

#include "base/Trace.h"

namespace pf {

BigInteger::BigInteger() {
    mpz_init(v_);
}
BigInteger::BigInteger(int64_t v) {
    mpz_init_set_si(v_, static_cast<long>(v));
}
BigInteger::BigInteger(const BigInteger& o) {
    mpz_init_set(v_, o.v_);
}
BigInteger::BigInteger(BigInteger&& o) noexcept {
    mpz_init(v_);
    mpz_swap(v_, o.v_);
}
BigInteger& BigInteger::operator=(const BigInteger& o) {
    if (this != &o) mpz_set(v_, o.v_);
    return *this;
}
BigInteger& BigInteger::operator=(BigInteger&& o) noexcept {
    if (this != &o) mpz_swap(v_, o.v_);
    return *this;
}
BigInteger::~BigInteger() {
    mpz_clear(v_);
}

BigInteger BigInteger::fromString(const std::string& text, bool* ok) {
    BigInteger r;
    size_t i = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    bool valid = i < text.size();
    for (size_t j = i; valid && j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') valid = false;
    if (valid) valid = mpz_set_str(r.v_, text.c_str() + (text[0] == '+' ? 1 : 0), 10) == 0;
    if (!valid) mpz_set_ui(r.v_, 0);
    if (ok) *ok = valid;
    return r;
}

BigInteger BigInteger::fromDouble(double v) {
    BigInteger r;
    if (std::isfinite(v)) mpz_set_d(r.v_, v);  // mpz_set_d truncates
    return r;
}

std::string BigInteger::toString() const {
    std::string out(mpz_sizeinbase(v_, 10) + 2, '\0');
    mpz_get_str(out.data(), 10, v_);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

BigInteger BigInteger::operator-() const {
    BigInteger r;
    mpz_neg(r.v_, v_);
    return r;
}
BigInteger& BigInteger::operator+=(const BigInteger& o) {
    mpz_add(v_, v_, o.v_);
    return *this;
}
BigInteger& BigInteger::operator-=(const BigInteger& o) {
    mpz_sub(v_, v_, o.v_);
    return *this;
}
BigInteger& BigInteger::operator*=(const BigInteger& o) {
    mpz_mul(v_, v_, o.v_);
    return *this;
}
BigInteger& BigInteger::operator/=(const BigInteger& o) {
    if (o.isZero()) {
        warn("bigint_div0", toString() + " / 0");
        mpz_set_ui(v_, 0);
    } else {
        mpz_tdiv_q(v_, v_, o.v_);
    }
    return *this;
}
BigInteger& BigInteger::operator%=(const BigInteger& o) {
    if (o.isZero()) {
        warn("bigint_div0", toString() + " % 0");
        mpz_set_ui(v_, 0);
    } else {
        mpz_tdiv_r(v_, v_, o.v_);
    }
    return *this;
}

int BigInteger::compare(const BigInteger& o) const {
    int c = mpz_cmp(v_, o.v_);
    return (c > 0) - (c < 0);
}

int BigInteger::sign() const {
    return mpz_sgn(v_);
}

BigInteger BigInteger::abs() const {
    BigInteger r;
    mpz_abs(r.v_, v_);
    return r;
}

int64_t BigInteger::toInt64() const {
    if (mpz_fits_slong_p(v_)) return static_cast<int64_t>(mpz_get_si(v_));
    return sign() > 0 ? INT64_MAX : INT64_MIN;
}

int BigInteger::toInt() const {
    int64_t n = toInt64();
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

double BigInteger::toDouble() const {
    return mpz_get_d(v_);
}

}  // namespace pf
