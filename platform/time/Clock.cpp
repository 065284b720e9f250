#include "time/Clock.h"

#include <cmath>
#include <ctime>

namespace pf {

namespace {
// Nanosecond integers keep thousands of 1/60 s steps from drifting the way a
// summed double would.
int64_t toNanos(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 1e9));
}
// A wall instant in nanoseconds, kept to the clock's range (a NaN reads as the earliest).
int64_t wallNanosOf(double unixSeconds) {
    if (!(unixSeconds >= static_cast<double>(Clock::kEarliestWallSeconds)))
        return Clock::kEarliestWallSeconds * 1000000000LL;
    if (unixSeconds > static_cast<double>(Clock::kLatestWallSeconds)) return Clock::kLatestWallSeconds * 1000000000LL;
    return toNanos(unixSeconds);
}
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

Clock& Clock::instance() {
    static Clock c;
    return c;
}

Clock::Clock() : wallNs_(kDefaultWallSeconds * 1000000000LL) {}

double Clock::uptime() const {
    return static_cast<double>(uptimeNs_.load(std::memory_order_relaxed)) / 1e9;
}

int64_t Clock::wallNanos() const {
    if (virtual_.load(std::memory_order_relaxed)) return wallNs_.load(std::memory_order_relaxed);
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double Clock::wallNow() const {
    int64_t ns = wallNanos();
    int64_t s = floorDiv(ns, 1000000000LL);
    return static_cast<double>(s) + static_cast<double>(ns - s * 1000000000LL) / 1e9;
}

int64_t Clock::wallSeconds() const {
    return floorDiv(wallNanos(), 1000000000LL);
}

int64_t Clock::wallMicros() const {
    return floorDiv(wallNanos(), 1000LL);
}

timeval Clock::wallTimeval() const {
    int64_t us = wallMicros();
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(floorDiv(us, 1000000LL));
    tv.tv_usec = static_cast<suseconds_t>(us - static_cast<int64_t>(tv.tv_sec) * 1000000LL);
    return tv;
}

void Clock::setVirtual(bool isVirtual) {
    if (isVirtual && !virtual_.load()) wallNs_.store(wallNanos());  // continue from the real now
    virtual_.store(isVirtual);
}

void Clock::setWall(double unixSeconds) {
    wallNs_.store(wallNanosOf(unixSeconds));
}

void Clock::advanceWall(double seconds) {
    int64_t now = wallNs_.load();
    for (;;) {
        // Exact in nanoseconds while the sum stays in range; otherwise the wall stops at its edge.
        int64_t next = 0;
        const double target = static_cast<double>(now) / 1e9 + seconds;
        if (!(std::fabs(seconds) < 9e9 && holdsWall(target) && !__builtin_add_overflow(now, toNanos(seconds), &next)))
            next = wallNanosOf(target);
        if (wallNs_.compare_exchange_weak(now, next)) return;
    }
}

void Clock::advance(double dt) {
    if (!(dt >= 0) || std::isinf(dt)) dt = 0;  // time never runs backwards in a step
    int64_t ns = toNanos(dt);
    frame_.fetch_add(1);
    uptimeNs_.fetch_add(ns);
    int64_t wall = wallNs_.load();
    const int64_t latest = kLatestWallSeconds * 1000000000LL + 86400LL * 1000000000LL;
    while (!wallNs_.compare_exchange_weak(wall, wall > latest - ns ? latest : wall + ns)) {}
}

void Clock::reset() {
    frame_.store(0);
    uptimeNs_.store(0);
    wallNs_.store(kDefaultWallSeconds * 1000000000LL);
    virtual_.store(true);
}

}  // namespace pf
