#pragma once
// Remaining-time texts, progress percentages and the day-change test, in local time.

#include <cstdint>
#include <string>

class UtilDate final {
public:
    UtilDate() = delete;

    struct TimeWithMillSecond {
        int64_t seconds = 0;
        int milliseconds = 0;  // 0 to 999
    };

    // `format` is filled with the month (1-12), the day, the hour (0-23) and the
    // minute, in that order, each an int.
    static std::string getString(int64_t time, const char* format);
    static int getDay(int64_t time);
    static std::string getMonthEnglsh(int64_t time);
    static std::string getMonthEnglshShort(int64_t time);

    // Whole seconds left of a wait of `duration` that began at `start`; never below 0.
    static int getRestTime(int64_t start, float duration);
    static std::string getRestTimeString(int64_t start, float duration);
    // "1時間 1分", "59分 59秒", "59秒"; a negative count reads as 0.
    static std::string getRestTimeString(int seconds);
    // "%02d:%02d": hours and minutes from an hour up, else minutes and seconds.
    static std::string getRestTimeStringUseColon(int seconds);
    // The elapsed share in percent: 0 at the start, 100 when the wait is over and
    // growing past 100 afterwards; 0 while the start lies in the future.
    static float getRestTimePercentage(int64_t start, float duration);

    static TimeWithMillSecond getCurrentTimeWithSecond();
    static double diffTimeWithSecond(const TimeWithMillSecond& a, const TimeWithMillSecond& b);

    // True only when today's local date is later than the local date of `time`.
    static bool isChangeDate(int64_t time);
};
