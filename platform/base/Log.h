#pragma once
// Log lines with a priority, a tag and a text. Every line goes to the trace
// as "log.<level>" and to stderr unless a LogCapture is alive, which collects
// the lines instead (tests assert on them).
#include <string>
#include <vector>

namespace pf {

enum class LogLevel { Debug, Info, Warn, Error };

const char* logLevelName(LogLevel level);
void log(LogLevel level, const std::string& tag, const std::string& text);
// Whether uncaptured lines (Info and above) also go to stderr; on by default.
// A runner that prints the trace turns it off to avoid printing lines twice.
void setLogToStderr(bool on);

// While alive, collects every logged line as "<LEVEL> <tag>: <text>".
// Captures nest; the innermost one sees the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& sub) const;
    void clear() { lines_.clear(); }

private:
    friend void log(LogLevel, const std::string&, const std::string&);
    std::vector<std::string> lines_;
    LogCapture* outer_;
};

}  // namespace pf
