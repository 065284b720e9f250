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

  static Clock& instance();

  uint64_t frame() const { return frame_.load(std::memory_order_relaxed); }
  double uptime() const;

  double wallNow() const;        // Unix seconds with fraction
  int64_t wallSeconds() const;   // floor of wallNow()
  int64_t wallMicros() const;    // Unix microseconds
  timeval wallTimeval() const;

  void setVirtual(bool isVirtual);
  bool isVirtual() const { return virtual_.load(); }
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
