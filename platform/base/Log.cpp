/*
 * Turns each message into one line for the innermost capture or for stderr, then records it in the
 * trace either way. Captures form a stack linked through outer_, and one mutex guards the top of
 * it, the stderr switch and the captured lines.
 */
#include "base/Log.h"

#include <cstdio>
#include <mutex>

#include "base/Trace.h"

namespace pf {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogCapture* gCapture = nullptr;
bool gToStderr = true;
}  // namespace

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(logMutex());
    gToStderr = on;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warn:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

void log(LogLevel level, const std::string& tag, const std::string& text) {
    std::string line = std::string(logLevelName(level)) + " " + tag + ": " + text;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        if (gCapture) {
            // A capture takes Debug lines too, which stderr never shows.
            gCapture->lines_.push_back(line);
        } else if (gToStderr && level != LogLevel::Debug) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
    std::string channel = "log.";
    // Setting bit 0x20 lowercases ASCII letters: WARN gives "log.warn". The lock is already
    // released by now, so the trace runs outside it.
    for (const char* p = logLevelName(level); *p; ++p) channel += static_cast<char>(*p | 0x20);
    Trace::instance().record(channel, tag + ": " + text);
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    outer_ = gCapture;
    gCapture = this;
}

// Captures must end in reverse order of creation, or gCapture would be set back to one already
// destroyed.
LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    gCapture = outer_;
}

bool LogCapture::contains(const std::string& sub) const {
    std::lock_guard<std::mutex> lock(logMutex());
    for (const auto& l : lines_)
        if (l.find(sub) != std::string::npos) return true;
    return false;
}

}  // namespace pf
