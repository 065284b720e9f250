// How long the kill and fuzz tests run: their rounds and seed come from the
// environment, so that a longer or different run is one command
// (ARDELANE_KILL_ROUNDS, ARDELANE_KILL_SEED, ARDELANE_FUZZ_ROUNDS,
// ARDELANE_FUZZ_SEED); unset, the tests run their usual bounded, seeded cases.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace testsupport {

// The variable as a whole number, or def when it is unset or no number.
inline uint64_t envNumber(const char* name, uint64_t def) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return def;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v, &end, 10);
    return (end != nullptr && *end == '\0') ? static_cast<uint64_t>(n) : def;
}

inline int killRounds(int def) { return static_cast<int>(envNumber("ARDELANE_KILL_ROUNDS", static_cast<uint64_t>(def))); }
inline uint64_t killSeed(uint64_t def) { return envNumber("ARDELANE_KILL_SEED", def); }
inline int fuzzRounds(int def) { return static_cast<int>(envNumber("ARDELANE_FUZZ_ROUNDS", static_cast<uint64_t>(def))); }
inline uint64_t fuzzSeed(uint64_t def) { return envNumber("ARDELANE_FUZZ_SEED", def); }

}  // namespace testsupport
