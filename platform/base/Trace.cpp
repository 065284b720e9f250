/*
 * Keeps one process-wide, ordered list of stamped records and passes each new one to an optional
 * sink. A mutex guards the list and the sink, and queries filter by channel prefix and text
 * substring. warn() feeds the list twice, once directly and once through log().
 */
#include "base/Trace.h"

#include "base/Log.h"
#include "time/Clock.h"

namespace pf {

Trace& Trace::instance() {
  static Trace* t = new Trace();  // outlives every static that might record at exit
  return *t;
}

void Trace::record(const std::string& channel, const std::string& text) {
  TraceRecord rec{Clock::instance().frame(), Clock::instance().uptime(), channel, text};
  std::function<void(const TraceRecord&)> sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.push_back(rec);
    sink = sink_;
  }
  // Called on a copy and outside the lock, so the sink can query or clear the trace without
  // deadlocking.
  if (sink) sink(rec);
}

void Trace::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  records_.clear();
}

std::vector<TraceRecord> Trace::channel(const std::string& prefix) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<TraceRecord> out;
  // A channel shorter than the prefix does not match; an empty prefix matches every record.
  for (const auto& r : records_)
    if (r.channel.compare(0, prefix.size(), prefix) == 0) out.push_back(r);
  return out;
}

bool Trace::has(const std::string& channelPrefix, const std::string& textSub) const {
  // channel() takes the lock and returns a copy, so holding the lock here too would deadlock.
  for (const auto& r : channel(channelPrefix))
    if (textSub.empty() || r.text.find(textSub) != std::string::npos) return true;
  return false;
}

size_t Trace::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return records_.size();
}

bool Trace::hasSince(size_t& from, const std::string& channelPrefix, const std::string& textSub) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = from; i < records_.size(); ++i) {
    const TraceRecord& r = records_[i];
    if (r.channel.compare(0, channelPrefix.size(), channelPrefix) == 0 &&
        (textSub.empty() || r.text.find(textSub) != std::string::npos)) {
      from = i;
      return true;
    }
  }
  // With no match, the next call looks only at newer records: with 10 records, a from of 3 becomes
  // 10.
  from = records_.size();
  return false;
}

void Trace::setSink(std::function<void(const TraceRecord&)> sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  sink_ = std::move(sink);
}

void warn(const std::string& code, const std::string& detail) {
  Trace::instance().record("warn." + code, detail);
  log(LogLevel::Warn, code, detail);
}

}  // namespace pf
