#pragma once
// Random numbers from the system random source, thousands grouping, fixed-point scaling.

#include <string>

#include "bigint/BigInteger.h"

class UtilNumber final {
public:
    UtilNumber() = delete;

    // Uniform in a to b, both included (expects a <= b; answers a otherwise).
    static int getRandomInteger(int a, int b);
    // Uniform in [a, b): never b itself (expects a < b; answers a otherwise).
    static float getRandomFloat(float a, float b);

    // "-1,000", "10,000,000".
    static std::string stringWithDigit(int n);
    static std::string stringWithDigit(const pf::BigInteger& n);

    // n × f with f counted to two decimals (the hundredths rounded, the rest dropped).
    static pf::BigInteger multi(const pf::BigInteger& n, float f);

    // A rate shown ×100 ("+210%" for 2.1): rounded to the nearest whole number, so a rate
    // stored as 2.0999999 still shows 210.
    static int timesHundred(double rate);
};
