// How long the kill and fuzz tests run: their rounds and seed come from the
// environment, so that a longer or different run is one command
// (ARDELANE_KILL_ROUNDS, ARDELANE_KILL_SEED, ARDELANE_FUZZ_ROUNDS,
// ARDELANE_FUZZ_SEED); unset, the tests run their usual bounded, seeded cases.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

// The variable as a whole number, or def when it is unset or no number.
inline uint64_t envNumber(const char* name, uint64_t def) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return def;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v, &end, 10);
    return (end != nullptr && *end == '\0') ? static_cast<uint64_t>(n) : def;
}

inline int killRounds(int def) {
    return static_cast<int>(envNumber("ARDELANE_KILL_ROUNDS", static_cast<uint64_t>(def)));
}
inline uint64_t killSeed(uint64_t def) {
    return envNumber("ARDELANE_KILL_SEED", def);
}
// One step of the xorshift that the kill tests draw further rounds and delays from.
inline uint64_t xorshift(uint64_t& x) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

// The rounds of a kill test: the fixed ones, then, when more are asked, rounds that draw(x)
// makes from the seed's xorshift, all cut to the number asked (at least one).
template <class Round, class Draw>
std::vector<Round> killRoundsFrom(std::vector<Round> rounds, uint64_t seed, Draw draw) {
    const size_t wanted = static_cast<size_t>(std::max(1, killRounds(static_cast<int>(rounds.size()))));
    uint64_t x = killSeed(seed) | 1;
    while (rounds.size() < wanted) rounds.push_back(draw(xorshift(x)));
    rounds.resize(wanted);
    return rounds;
}

inline int fuzzRounds(int def) {
    return static_cast<int>(envNumber("ARDELANE_FUZZ_ROUNDS", static_cast<uint64_t>(def)));
}
inline uint64_t fuzzSeed(uint64_t def) {
    return envNumber("ARDELANE_FUZZ_SEED", def);
}

}  // namespace testsupport
