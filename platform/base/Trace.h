#pragma once
// Everything a device would show or do, as one ordered list of records
// {frame, time, channel, text}. Tests assert on it; the runner prints it
// through a sink. Recording is thread-safe.
//
// A long run need not keep its records: with keeping off, each record goes to the sink
// and is then dropped, and only the questions asked beforehand (watch) are answered,
// from what is noted for them as records pass. Memory then stays flat however long the
// run.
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
    // Read on the main thread while nothing records concurrently. The records kept: all of
    // them unless keeping is off.
    const std::vector<TraceRecord>& records() const { return records_; }
    // Off: records reach the sink and are not kept (those kept so far are dropped). has()
    // and hasSince() then answer for the questions watched, and for no other.
    void setKeeping(bool keep);
    // A question has()/hasSince() will be asked, noted from now on as records pass; asking
    // the same one twice notes it once.
    void watch(const std::string& channelPrefix, const std::string& textSub = "");
    // Drops the records kept and what the watched questions noted (the count goes on).
    void clear();
    // Records whose channel starts with prefix, in order (a copy: safe anywhere).
    std::vector<TraceRecord> channel(const std::string& prefix) const;
    bool has(const std::string& channelPrefix, const std::string& textSub = "") const;
    // The number of records so far (kept or not); has() over the records from `from` on,
    // which then moves past the records read, so that a caller that waits for a record
    // reads each one once.
    size_t size() const;
    bool hasSince(size_t& from, const std::string& channelPrefix, const std::string& textSub = "") const;
    void setSink(std::function<void(const TraceRecord&)> sink);

private:
    struct Watch {
        std::string prefix, text;
        size_t first = kNone, last = kNone;  // the numbers of the first and last record that matched
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static bool matches(const TraceRecord& r, const std::string& prefix, const std::string& text);
    const Watch* watched(const std::string& prefix, const std::string& text) const;

    Trace() = default;
    mutable std::mutex mutex_;
    std::vector<TraceRecord> records_;
    size_t dropped_ = 0;  // records made but not in records_ (their numbers come first)
    bool keeping_ = true;
    std::vector<Watch> watches_;
    std::function<void(const TraceRecord&)> sink_;
};

// A fault that must not crash: records "warn.<code>" with the detail and logs it.
void warn(const std::string& code, const std::string& detail);

}  // namespace pf
