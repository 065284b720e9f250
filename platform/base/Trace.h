#pragma once
// Everything a device would show or do, as one ordered list of records
// {frame, time, channel, text}. Tests assert on it; the runner prints it
// through a sink. Recording is thread-safe.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace pf {

struct TraceRecord {
  uint64_t frame;
  double time;
  std::string channel;
  std::string text;
};

class Trace {
 public:
  static Trace& instance();

  // Stamped with the clock's current frame and uptime.
  void record(const std::string& channel, const std::string& text);
  // Read on the main thread while nothing records concurrently.
  const std::vector<TraceRecord>& records() const { return records_; }
  void clear();
  // Records whose channel starts with prefix, in order (a copy: safe anywhere).
  std::vector<TraceRecord> channel(const std::string& prefix) const;
  bool has(const std::string& channelPrefix, const std::string& textSub = "") const;
  // The number of records so far; has() over the records from `from` on, which then moves
  // past the records read, so that a caller that waits for a record reads each one once.
  size_t size() const;
  bool hasSince(size_t& from, const std::string& channelPrefix, const std::string& textSub = "") const;
  void setSink(std::function<void(const TraceRecord&)> sink);

 private:
  Trace() = default;
  mutable std::mutex mutex_;
  std::vector<TraceRecord> records_;
  std::function<void(const TraceRecord&)> sink_;
};

// A fault that must not crash: records "warn.<code>" with the detail and logs it.
void warn(const std::string& code, const std::string& detail);

}  // namespace pf
