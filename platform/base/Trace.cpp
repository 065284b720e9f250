#include "base/Trace.h"

#include <algorithm>

#include "base/Log.h"
#include "time/Clock.h"

namespace pf {

Trace& Trace::instance() {
    static Trace* t = new Trace();  // outlives every static that might record at exit
    return *t;
}

bool Trace::matches(const TraceRecord& r, const std::string& prefix, const std::string& text) {
    return r.channel.compare(0, prefix.size(), prefix) == 0 && (text.empty() || r.text.find(text) != std::string::npos);
}

const Trace::Watch* Trace::watched(const std::string& prefix, const std::string& text) const {
    for (const Watch& w : watches_)
        if (w.prefix == prefix && w.text == text) return &w;
    return nullptr;
}

void Trace::record(const std::string& channel, const std::string& text) {
    TraceRecord rec{Clock::instance().frame(), Clock::instance().uptime(), channel, text};
    std::function<void(const TraceRecord&)> sink;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t number = dropped_ + records_.size();
        for (Watch& w : watches_) {
            if (!matches(rec, w.prefix, w.text)) continue;
            if (w.first == kNone) w.first = number;
            w.last = number;
        }
        if (keeping_)
            records_.push_back(rec);
        else
            ++dropped_;
        sink = sink_;
    }
    if (sink) sink(rec);
}

void Trace::setKeeping(bool keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    keeping_ = keep;
    if (!keep) {
        dropped_ += records_.size();
        records_.clear();
        records_.shrink_to_fit();
    }
}

void Trace::watch(const std::string& channelPrefix, const std::string& textSub) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (watched(channelPrefix, textSub)) return;
    Watch w{channelPrefix, textSub};
    // What is kept already counts.
    for (size_t i = 0; i < records_.size(); ++i) {
        if (!matches(records_[i], channelPrefix, textSub)) continue;
        if (w.first == kNone) w.first = dropped_ + i;
        w.last = dropped_ + i;
    }
    watches_.push_back(std::move(w));
}

void Trace::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped_ += records_.size();
    records_.clear();
    for (Watch& w : watches_) w.first = w.last = kNone;
}

std::vector<TraceRecord> Trace::channel(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<TraceRecord> out;
    for (const auto& r : records_)
        if (matches(r, prefix, "")) out.push_back(r);
    return out;
}

bool Trace::has(const std::string& channelPrefix, const std::string& textSub) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const Watch* w = watched(channelPrefix, textSub)) return w->first != kNone;
    return std::any_of(records_.begin(), records_.end(),
                       [&](const TraceRecord& r) { return matches(r, channelPrefix, textSub); });
}

size_t Trace::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_ + records_.size();
}

bool Trace::hasSince(size_t& from, const std::string& channelPrefix, const std::string& textSub) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t end = dropped_ + records_.size();
    if (const Watch* w = watched(channelPrefix, textSub)) {
        // The last match is the one that answers: any match at or after `from` means it is.
        if (w->last != kNone && w->last >= from) {
            from = std::max(from, w->first);
            return true;
        }
        from = end;
        return false;
    }
    for (size_t i = std::max(from, dropped_); i < end; ++i) {
        if (matches(records_[i - dropped_], channelPrefix, textSub)) {
            from = i;
            return true;
        }
    }
    from = end;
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
