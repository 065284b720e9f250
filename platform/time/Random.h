#pragma once
// The game's injectable 32-bit random source, and the operating system's
// cryptographic source for secrets and identifiers.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace pf {

namespace testing {
struct Hooks;
}

class Random {
public:
    static Random& system();

    // Scripted values first (in order), then a PCG32 stream, seeded from the
    // operating system's cryptographic source until seed() is called.
    uint32_t next32();
    void seed(uint64_t seed);
    void script(std::vector<uint32_t> values);  // appended to what is still queued
    void clearScript();
    size_t scriptedLeft() const;

    // getrandom(); never scripted. Only the stand-in device's replay (testing/Hooks.h) turns
    // it into a seeded stream; the game itself has no way to.
    static uint32_t secure32();
    static void secureBytes(void* out, size_t n);
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case hex, from secure bytes.
    static std::string uuid4();

private:
    friend struct testing::Hooks;
    // Every later secure draw comes from a stream of this seed (a replay of a run).
    static void replaySecure(uint64_t seed);
    Random();
    uint32_t pcgLocked();

    mutable std::mutex mutex_;
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
    std::deque<uint32_t> scripted_;
};

}  // namespace pf
