/*
 * Checks the countdown texts, the progress percentage, the change of day and the calendar fields
 * against a wall clock that the tests set themselves. The fixture fixes the time zone to Tokyo,
 * localTime turns a local date into a timestamp, and setNow moves the clock to it. The zone must
 * be set before localTime is called, so the tables that use it are built inside the tests.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "Core/UtilDate.h"
#include "time/Calendar.h"
#include "time/Clock.h"

namespace {

int64_t localTime(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value leaves it to the conversion to find out whether daylight saving time
    // applies.
    tm.tm_isdst = -1;
    return pf::Calendar::localFromTm(tm);
}

class UtilDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Calendar::setTimeZone("Asia/Tokyo");
        pf::Clock::instance().reset();
    }
    // The clock is a singleton, so a time set by one test would otherwise carry over into the
    // next.
    void TearDown() override { pf::Clock::instance().reset(); }

    void setNow(int64_t t) { pf::Clock::instance().setWall(static_cast<double>(t)); }
};

TEST_F(UtilDateTest, RestTimeTexts) {
    struct Case {
        int seconds;
        const char* text;
        const char* colon;
    };
    // From an hour up both forms drop the seconds: 7322 is 2 h 2 min 2 s and reads 02:02. Below an
    // hour the colon form shows minutes and seconds, so 01:00 stands for 3600 as well as for 60.
    // The worded form leaves out a part that is zero, and negative input reads as 0.
    const std::vector<Case> cases = {
        {7322, "2時間 2分", "02:02"}, {3660, "1時間 1分", "01:01"}, {3600, "1時間", "01:00"},
        {3599, "59分 59秒", "59:59"}, {60, "1分", "01:00"},         {59, "59秒", "00:59"},
        {0, "0秒", "00:00"},          {-5, "0秒", "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilDate::getRestTimeString(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(UtilDate::getRestTimeStringUseColon(c.seconds), c.colon) << c.seconds;
    }
}

TEST_F(UtilDateTest, RestTimeAndPercentageFollowTheWallClock) {
    const int64_t start = localTime(2026, 3, 1, 10, 0);
    struct Case {
        int64_t elapsed;
        float duration;
        int rest;
        float percent;
    };
    // The rest is the duration minus the elapsed time and stops at 0; the percentage stops at 0
    // but may pass 100, as with 150 of 100. A start 10 seconds ahead gives a rest of 110 and 0
    // percent. A duration of zero or less counts as finished, with no division by it.
    const std::vector<Case> cases = {
        {0, 100.f, 100, 0.f},   {25, 100.f, 75, 25.f}, {100, 100.f, 0, 100.f}, {150, 100.f, 0, 150.f},
        {-10, 100.f, 110, 0.f}, {5, 0.f, 0, 100.f},    {5, -3.f, 0, 100.f},
    };
    for (const Case& c : cases) {
        setNow(start + c.elapsed);
        EXPECT_EQ(UtilDate::getRestTime(start, c.duration), c.rest) << c.elapsed;
        EXPECT_FLOAT_EQ(UtilDate::getRestTimePercentage(start, c.duration), c.percent) << c.elapsed;
    }
    setNow(start + 60);
    // With 60 seconds gone, 3720 leaves 3660, one hour and one minute; a duration of 10 has run
    // out.
    EXPECT_EQ(UtilDate::getRestTimeString(start, 3720.f), "1時間 1分");
    EXPECT_EQ(UtilDate::getRestTimeString(start, 10.f), "0秒");
}

TEST_F(UtilDateTest, DayChangeComparesWholeLocalDates) {
    struct Case {
        const char* what;
        int64_t saved;
        int64_t now;
        bool changed;
    };
    // Only a later local date counts as a change: one second across midnight is enough, while a
    // saved date in the future is not. The rows around month and year ends would fail if day or
    // month were compared alone. In the last row 08:59 and 09:00 in Tokyo are 23:59 and 00:00 UTC,
    // so a comparison in UTC would wrongly see a new day.
    const std::vector<Case> cases = {
        {"earlier today", localTime(2026, 1, 15, 0, 0), localTime(2026, 1, 15, 23, 59), false},
        {"yesterday 23:59", localTime(2026, 1, 14, 23, 59, 59), localTime(2026, 1, 15, 0, 0), true},
        {"month end", localTime(2026, 1, 31, 12, 0), localTime(2026, 2, 1, 0, 1), true},
        {"year end", localTime(2025, 12, 31, 23, 0), localTime(2026, 1, 1, 0, 0), true},
        {"later day, earlier month day", localTime(2026, 1, 31, 9, 0), localTime(2026, 2, 2, 9, 0), true},
        {"saved tomorrow", localTime(2026, 1, 16, 8, 0), localTime(2026, 1, 15, 9, 0), false},
        {"saved next month, earlier day", localTime(2026, 2, 1, 8, 0), localTime(2026, 1, 20, 9, 0), false},
        {"saved next year", localTime(2027, 1, 1, 8, 0), localTime(2026, 12, 31, 9, 0), false},
        {"local, not UTC, midnight", localTime(2026, 1, 15, 8, 59), localTime(2026, 1, 15, 9, 0), false},
    };
    for (const Case& c : cases) {
        setNow(c.now);
        EXPECT_EQ(UtilDate::isChangeDate(c.saved), c.changed) << c.what;
    }
}

TEST_F(UtilDateTest, CalendarFieldsAreLocal) {
    // 2026-02-28 23:30 in Tokyo is still the 28th there, though 14:30 UTC.
    const int64_t t = localTime(2026, 2, 28, 23, 30);
    EXPECT_EQ(UtilDate::getDay(t), 28);
    // The format receives month, day, hour and minute in that order, with the month counted from
    // 1.
    EXPECT_EQ(UtilDate::getString(t, "%d/%d %02d:%02d"), "2/28 23:30");
    EXPECT_EQ(UtilDate::getMonthEnglsh(t), "February");
    EXPECT_EQ(UtilDate::getMonthEnglshShort(localTime(2026, 9, 1, 0, 0)), "Sep");
    EXPECT_EQ(UtilDate::getMonthEnglsh(localTime(2026, 12, 31, 23, 59)), "December");
}

TEST_F(UtilDateTest, TimeWithMillisecondsAndDifference) {
    // The fraction lies half a millisecond past 250, and what is left below a whole millisecond is
    // dropped.
    pf::Clock::instance().setWall(1700000000.2505);
    const UtilDate::TimeWithMillSecond a = UtilDate::getCurrentTimeWithSecond();
    EXPECT_EQ(a.seconds, 1700000000);
    EXPECT_EQ(a.milliseconds, 250);
    const UtilDate::TimeWithMillSecond b{1699999998, 750};
    // The result is the first time minus the second: 2 seconds less 500 milliseconds is 1.5, and
    // swapping the arguments turns the sign.
    EXPECT_DOUBLE_EQ(UtilDate::diffTimeWithSecond(a, b), 1.5);
    EXPECT_DOUBLE_EQ(UtilDate::diffTimeWithSecond(b, a), -1.5);
}

}  // namespace
