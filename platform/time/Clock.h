#pragma once
// The one source of "now". Frame count and uptime move only with advance()
// (one frame step). The wall clock is virtual by default: it starts at a set
// instant (2026-01-15 12:00 +09:00), moves with each step by the unscaled dt,
// and can be set or moved either way (a clock turned back). setVirtual(false)
// reads the system clock instead. Safe to read from any thread.
#include <sys/time.h>

#include <atomic>
#include <cstdint>

namespace pf {

class Clock {
public:
    static constexpr int64_t kDefaultWallSeconds = 1768446000;  // 2026-01-15 03:00:00 UTC
    // The wall clock counts nanoseconds in 64 bits, which reach from 1677-09-21 to 2262-04-11.
    // The instants it is set or moved to keep a day inside that, so that the frames stepped
    // after a move never wrap: 1677-09-22T00:00:00Z to 2262-04-10T00:00:00Z.
    static constexpr int64_t kEarliestWallSeconds = -9223286400;
    static constexpr int64_t kLatestWallSeconds = 9223200000;
    // The same range as the messages that refuse a move beyond it say it.
    static constexpr const char* kWallRangeText = "1677-09-22T00:00:00Z to 2262-04-10T00:00:00Z";
    static bool holdsWall(double unixSeconds) {
        return unixSeconds >= static_cast<double>(kEarliestWallSeconds) &&
               unixSeconds <= static_cast<double>(kLatestWallSeconds);
    }

    static Clock& instance();

    uint64_t frame() const { return frame_.load(std::memory_order_relaxed); }
    double uptime() const;

    double wallNow() const;       // Unix seconds with fraction
    int64_t wallSeconds() const;  // floor of wallNow()
    int64_t wallMicros() const;   // Unix microseconds
    timeval wallTimeval() const;

    void setVirtual(bool isVirtual);
    bool isVirtual() const { return virtual_.load(); }
    // Beyond the range above the wall stops at its edge (callers check with holdsWall first).
    void setWall(double unixSeconds);
    void advanceWall(double seconds);

    // One frame: frame + 1, uptime += dt, virtual wall += dt.
    void advance(double dt);
    // Frame 0, uptime 0, virtual, wall at the default instant.
    void reset();

private:
    Clock();
    int64_t wallNanos() const;

    std::atomic<uint64_t> frame_{0};
    std::atomic<int64_t> uptimeNs_{0};
    std::atomic<int64_t> wallNs_;
    std::atomic<bool> virtual_{true};
};

}  // namespace pf
