/*
 * Turns timestamps in seconds into local-date texts, and waits given by start and duration into
 * remaining seconds, texts and percentages. The wait functions share restSeconds, which reads the
 * wall clock. getRestTime cuts its result off at 0, while getRestTimePercentage keeps negative
 * values so that its answer can pass 100.
 */
#include "Core/UtilDate.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <tuple>

#include "time/Calendar.h"
#include "time/Clock.h"

namespace {

constexpr std::array<const char*, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};
constexpr std::array<const char*, 12> kMonthsShort = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// The fallback to index 0 keeps both month tables from being read out of bounds.
size_t monthIndex(int64_t time) {
    const int mon = pf::Calendar::localTime(time).tm_mon;
    return (mon >= 0 && mon < 12) ? static_cast<size_t>(mon) : 0;
}

// Seconds left, truncated toward zero and not clamped.
double restSeconds(int64_t start, float duration) {
    // With start 1000, duration 60 and a clock at 1010, 60 - (1010 - 1000) leaves 50. The sum is
    // done in double because a float cannot hold every present-day epoch second exactly.
    const double now = static_cast<double>(pf::Clock::instance().wallSeconds());
    return std::trunc(static_cast<double>(duration) - (now - static_cast<double>(start)));
}

int clampToInt(double v) {
    // Written as a negation so that NaN lands here too and becomes 0. Both limits are tested
    // before the cast, which is undefined for a double outside the int range.
    if (!(v > -2147483648.0)) {
        return v != v ? 0 : INT32_MIN;
    }
    if (v > 2147483647.0) {
        return INT32_MAX;
    }
    return static_cast<int>(v);
}

}  // namespace

std::string UtilDate::getString(int64_t time, const char* format) {
    if (format == nullptr) {
        return "";
    }
    // The format goes to snprintf as it is: it may use fewer than the four values, but must not
    // ask for more or for other types.
    const std::tm tm = pf::Calendar::localTime(time);
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, format, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
    if (n < 0) {
        return "";
    }
    if (static_cast<size_t>(n) < sizeof buf) {
        return std::string(buf, static_cast<size_t>(n));
    }
    // snprintf reports the full length even when the text was cut, so n sizes the second pass. The
    // extra byte takes the terminator and is removed afterwards.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
    out.resize(static_cast<size_t>(n));
    return out;
}

int UtilDate::getDay(int64_t time) {
    return pf::Calendar::localTime(time).tm_mday;
}

std::string UtilDate::getMonthEnglsh(int64_t time) {
    return kMonths[monthIndex(time)];
}

std::string UtilDate::getMonthEnglshShort(int64_t time) {
    return kMonthsShort[monthIndex(time)];
}

int UtilDate::getRestTime(int64_t start, float duration) {
    const double rest = restSeconds(start, duration);
    return rest < 0 ? 0 : clampToInt(rest);
}

std::string UtilDate::getRestTimeString(int64_t start, float duration) {
    return getRestTimeString(getRestTime(start, duration));
}

std::string UtilDate::getRestTimeString(int seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    char buf[64];
    // From an hour up the seconds are dropped, and a zero second part is left out: 3600 to 3659
    // all read "1時間".
    if (seconds >= 3600) {
        const int hours = seconds / 3600;
        const int minutes = (seconds % 3600) / 60;
        if (minutes == 0) {
            std::snprintf(buf, sizeof buf, "%d時間", hours);
        } else {
            std::snprintf(buf, sizeof buf, "%d時間 %d分", hours, minutes);
        }
    } else if (seconds >= 60) {
        const int minutes = seconds / 60;
        const int rest = seconds % 60;
        if (rest == 0) {
            std::snprintf(buf, sizeof buf, "%d分", minutes);
        } else {
            std::snprintf(buf, sizeof buf, "%d分 %d秒", minutes, rest);
        }
    } else {
        std::snprintf(buf, sizeof buf, "%d秒", seconds);
    }
    return buf;
}

std::string UtilDate::getRestTimeStringUseColon(int seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    char buf[32];
    // The unit changes at an hour without a mark in the text: 61 seconds and 3660 seconds both
    // give "01:01".
    if (seconds >= 3600) {
        std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 3600, (seconds % 3600) / 60);
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    }
    return buf;
}

float UtilDate::getRestTimePercentage(int64_t start, float duration) {
    // A wait without length is over from its start (and must not divide by zero).
    if (!(duration > 0.0f)) {
        return 100.0f;
    }
    // With a duration of 200 and 50 seconds left the share is 25 and the answer 75; 20 seconds
    // after the end the share is -10 and the answer 110.
    const float rest = static_cast<float>(clampToInt(restSeconds(start, duration)));
    const float share = rest / duration * 100.0f;
    return share < 100.0f ? 100.0f - share : 0.0f;
}

UtilDate::TimeWithMillSecond UtilDate::getCurrentTimeWithSecond() {
    const int64_t micros = pf::Clock::instance().wallMicros();
    int64_t seconds = micros / 1000000;
    int64_t rest = micros % 1000000;
    // The remainder takes the sign of the dividend. For -1 microsecond, 0 and -1 become second -1
    // and 999999, which keeps milliseconds within 0 to 999.
    if (rest < 0) {
        rest += 1000000;
        --seconds;
    }
    return {seconds, static_cast<int>(rest / 1000)};
}

double UtilDate::diffTimeWithSecond(const TimeWithMillSecond& a, const TimeWithMillSecond& b) {
    // Positive when a is the later time. The millisecond part may be negative: 5.100 against 3.900
    // gives 2 - 0.8 = 1.2.
    return static_cast<double>(a.seconds - b.seconds) + static_cast<double>(a.milliseconds - b.milliseconds) / 1000.0;
}

bool UtilDate::isChangeDate(int64_t time) {
    // Whole dates are compared, not each field on its own: a saved day in the future
    // (the clock turned back) must not count as a new day.
    const std::tm now = pf::Calendar::localTime(pf::Clock::instance().wallSeconds());
    const std::tm saved = pf::Calendar::localTime(time);
    return std::tie(now.tm_year, now.tm_mon, now.tm_mday) > std::tie(saved.tm_year, saved.tm_mon, saved.tm_mday);
}
